/*
 * Turns layout XML into a tree of game objects. Text passes through parse, which refuses it whole
 * on an error, and then through buildTree, where buildObject recurses over the elements and runs
 * the reader registered for each component element. Links between objects and inactive flags are
 * only collected during the recursion and applied once the tree is complete, all inside one
 * activation batch. Each object keeps a LayoutSource with its document, element and bindings,
 * which lets instantiate build a copy from the description without parsing again.
 */
#include "engine/ui/UiLayout.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include "engine/xml/XmlDocument.h"
#include "engine/xml/XmlElement.h"

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {

// UiLayoutReaders.cpp: the engine's widgets, added through add without recursion.
void registerBuiltinUiReaders(const std::function<void(const char*, UiLayout::Reader)>& add);

namespace {
// Created on first use, so a registration made during static initialisation in another file still
// finds a constructed map. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, UiLayout::Reader, std::less<>>& readers() {
    static std::map<std::string, UiLayout::Reader, std::less<>> r;
    return r;
}
void ensureBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Writes to the map directly: registerComponent calls ensureBuiltins, which would enter
        // the running call_once again and never return.
        registerBuiltinUiReaders(
            [](const char* name, UiLayout::Reader r) { readers()[name] = std::move(r); });
    });
}

// The state of one buildTree call, shared by every level of the recursion. links and hidden hold
// work that has to wait until the tree is complete.
struct Build {
    Engine& engine;
    UiSystem& ui;
    std::shared_ptr<const xml::XmlDocument> doc;
    std::shared_ptr<const UiBindings> bindings;
    std::string source;
    std::vector<UiLoadContext::PendingLink> links;
    std::vector<GameObject*> hidden;
    GameObject* root = nullptr;
    int objects = 0;
    bool failed = false;
};

// Null for an object with no parent, which ends the walk in resolve.
GameObject* stepUp(GameObject* o) {
    return o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
}

// Follows a path of object names. A leading slash starts at root, anything else at from:
// "../Title" from a button goes to its parent and then to that parent's child Title. The first
// child with a matching name wins, an empty path gives from itself, and a missing step gives null.
GameObject* resolve(GameObject* from, GameObject* root, std::string_view path) {
    GameObject* at = from;
    if (!path.empty() && path.front() == '/') {
        at = root;
        path.remove_prefix(1);
    }
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Lets "A//B" and "A/./B" mean the same as "A/B".
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            at = stepUp(at);
            continue;
        }
        GameObject* next = nullptr;
        for (Transform* c : at->transform().children())
            if (c->gameObject().name() == step) {
                next = &c->gameObject();
                break;
            }
        at = next;
    }
    return at;
}

GameObject* buildObject(Build& b, xml::XmlElement node, Transform* parent, int depth) {
    // The root has depth 0, and both limits are themselves still allowed. Going past either sets
    // failed, and the null return unwinds every level so that buildTree can remove what was built.
    if (depth > UiLayout::kMaxDepth || ++b.objects > UiLayout::kMaxObjects) {
        Log::error("ui layout {}: deeper than {} or more than {} objects", b.source, UiLayout::kMaxDepth,
                   UiLayout::kMaxObjects);
        b.failed = true;
        return nullptr;
    }
    GameObject* o = b.engine.createObject(node.attribute("name").asString("Object"), parent);
    // Set before any child is built, so a failure deeper down can still destroy the whole partial
    // tree through it.
    if (!b.root) b.root = o;
    // The rectangle first: the per-frame passes look it up on every element.
    auto* rt = o->addComponent<RectTransform>();
    auto* source = o->addComponent<LayoutSource>();
    // Shared ownership of the document keeps the raw element pointer below valid for as long as
    // this component lives.
    source->document = b.doc;
    source->element = node.node();
    source->bindings = b.bindings;
    source->sourceName = b.source;

    const UiBindings empty;
    UiLoadContext ctx(*o, node, b.ui, b.bindings ? *b.bindings : empty, b.source);
    ctx.links = &b.links;
    // An absent attribute leaves the value the new component starts with.
    rt->setAnchors(ctx.vec2("anchorMin", rt->anchorMin()), ctx.vec2("anchorMax", rt->anchorMax()));
    rt->setPivot(ctx.vec2("pivot", rt->pivot()));
    rt->setSizeDelta(ctx.vec2("size", rt->sizeDelta()));
    rt->setAnchoredPosition(ctx.vec2("pos", {0, 0}));
    const glm::vec2 scale = ctx.vec2("scale", {1, 1});
    o->transform().setLocalScale({scale, 1});
    o->transform().setLocalEulerAngles({0, 0, ctx.number("rotation", 0)});
    if (ctx.has("tag")) o->setTag(std::string(ctx.text("tag")));
    // Only noted here; buildTree switches these off after the links have run.
    if (!ctx.flag("active", true)) b.hidden.push_back(o);

    // Children are handled in document order, so a component may come before or after nested
    // objects.
    for (xml::XmlElement child : node.children()) {
        const std::string_view kind = child.name();
        if (child.named("Object")) {
            if (!buildObject(b, child, &o->transform(), depth + 1)) return nullptr;
            continue;
        }
        auto it = readers().find(kind);
        // An unknown element costs only that component; the rest of the layout still loads.
        if (it == readers().end()) {
            Log::warning("ui layout {}: unknown component <{}> on \"{}\"", b.source, kind, o->name());
            continue;
        }
        UiLoadContext cctx(*o, child, b.ui, b.bindings ? *b.bindings : empty, b.source);
        cctx.links = &b.links;
        it->second(cctx);
    }
    return o;
}

GameObject* buildTree(Engine& engine, std::shared_ptr<const xml::XmlDocument> doc, xml::XmlElement node,
                      std::shared_ptr<const UiBindings> bindings, Transform* parent, std::string source) {
    ensureBuiltins();
    Build b{engine,
            UiSystem::of(engine),
            std::move(doc),
            std::move(bindings),
            std::move(source),
            {},
            {},
            nullptr,
            0,
            false};
    {
        // Components wake when this scope closes, so linking and hiding must stay inside it;
        // otherwise they would wake without their links, or on objects meant to start inactive.
        Engine::ActivationBatch batch(engine);
        buildObject(b, node, parent, 0);
        if (b.failed) {
            if (b.root) engine.destroyImmediate(b.root);
            return nullptr;
        }
        // Run after the whole tree exists, so a path may name an object that comes later in the
        // file. A leading slash means this layout's root, even when the tree hangs under a parent.
        for (auto& l : b.links) {
            if (GameObject* target = resolve(l.from, b.root, l.path))
                l.fn(*target);
            else
                Log::warning("ui layout {}: \"{}\" finds no object from \"{}\"", b.source, l.path,
                             l.from->name());
        }
        for (GameObject* o : b.hidden)
            o->setActive(false);
    }
    return b.root;
}
} // namespace

void UiLayout::registerComponent(std::string elementName, Reader reader) {
    // The built-in readers go in first, so a clash with one of them is found here rather than
    // overwritten later.
    ensureBuiltins();
    // Two readers for one element would leave it to registration order which one a layout gets.
    if (readers().contains(elementName)) {
        Log::error("ui layout: component \"{}\" is registered twice", elementName);
        throw std::logic_error("ui layout component \"" + elementName + "\" is registered twice");
    }
    readers().emplace(std::move(elementName), std::move(reader));
}

namespace {
/// The layout's document and its one root object, or what is wrong with it.
struct Parsed {
    // Must live as long as rootObject is used, since that points into it.
    std::shared_ptr<xml::XmlDocument> doc;
    xml::XmlElement rootObject;
    std::string error;
};

Parsed parse(std::string_view xml) {
    Parsed p;
    // Tested before parsing, so the limit also bounds the parser's work.
    if (xml.size() > UiLayout::kMaxBytes) {
        p.error = fmt::format("larger than {} bytes", UiLayout::kMaxBytes);
        return p;
    }
    // The engine's own reader: a layout that is not well-formed XML is refused whole rather than
    // read up to where it breaks.
    p.doc = std::make_shared<xml::XmlDocument>();
    if (!p.doc->parse(xml, p.error)) return p;
    const xml::XmlElement top(p.doc->root());
    int count = 0;
    for (xml::XmlElement n : top.children("Object")) {
        p.rootObject = p.rootObject ? p.rootObject : n;
        ++count;
    }
    if (!top.named("Layout") || count != 1) p.error = "expected <Layout> holding exactly one <Object>";
    return p;
}
} // namespace

// Runs the same parse as loadFromString, so both give the same message. The depth and object
// limits are applied later, in buildObject.
std::string UiLayout::check(std::string_view xml) {
    return parse(xml).error;
}

GameObject* UiLayout::loadFromString(Engine& engine, std::string_view xml,
                                     std::shared_ptr<const UiBindings> bindings, Transform* parent,
                                     std::string_view sourceName) {
    Parsed p = parse(xml);
    if (!p.error.empty()) {
        Log::error("ui layout {}: {}", sourceName, p.error);
        return nullptr;
    }
    // Moving the pointer hands over ownership without moving the document, so rootObject stays
    // valid.
    return buildTree(engine, std::move(p.doc), p.rootObject, std::move(bindings), parent,
                     std::string(sourceName));
}

GameObject* UiLayout::load(Engine& engine, std::string_view assetPath,
                           std::shared_ptr<const UiBindings> bindings, Transform* parent) {
    auto bytes = engine.assets().text(assetPath);
    if (!bytes) {
        Log::error("ui layout {}: not found", assetPath);
        return nullptr;
    }
    return loadFromString(engine, *bytes, std::move(bindings), parent, assetPath);
}

// Works for any object of a layout, not only its root. The copied object becomes the root of the
// new tree, so links with a leading slash resolve inside the copy.
GameObject* UiLayout::instantiate(const GameObject& source, Transform* parent) {
    const LayoutSource* s = source.getComponent<LayoutSource>();
    if (!s || !s->document) return nullptr;
    return buildTree(source.engine(), s->document, xml::XmlElement(s->element), s->bindings, parent,
                     s->sourceName);
}

} // namespace engine
