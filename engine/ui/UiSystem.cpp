/*
 * Lays out, draws and dispatches input for trees of interface elements under root canvases. Each
 * frame it writes what a canvas's layout and drawing depend on into a record and compares it with
 * the cached one, then does the least work that covers the difference: nothing, a redraw, one
 * subtree, or the whole canvas. The canvas meshes are then joined into one draw list. Pointer
 * events find their target by walking the same trees in drawing order, and each pointer keeps its
 * press, drag and hover state between calls.
 */
#include "engine/ui/UiSystem.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// A negative width marks the absence of a clip; a width of zero is a real clip that shows nothing.
constexpr glm::ivec4 kNoClip{0, 0, -1, -1};

// Rounds the rectangle outwards to whole pixels before cutting it with the clip. With clip {0, 0,
// 100, 50}, a rectangle from (80.5, 10) to (120.2, 60) gives {80, 10, 20, 40}.
glm::ivec4 intersect(glm::ivec4 clip, const UiRect& r) {
    glm::ivec2 lo(int(std::floor(r.min.x)), int(std::floor(r.min.y)));
    glm::ivec2 hi(int(std::ceil(r.max().x)), int(std::ceil(r.max().y)));
    if (clip.z >= 0) {
        lo = glm::max(lo, glm::ivec2(clip.x, clip.y));
        hi = glm::min(hi, glm::ivec2(clip.x + clip.z, clip.y + clip.w));
    }
    // Rectangles that do not meet give a zero size. A negative width here would read as no clip
    // and reveal everything.
    return {lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

// A canvas nested under another is handled as part of the outer one's tree, so the passes over
// canvases skip it.
bool isRootCanvas(const Canvas* c) {
    const Transform* p = c->transform().parent();
    return !p || !p->gameObject().getComponentInParent<Canvas>(true);
}

// Calls fn on every component of the object implementing T.
template <class T, class Fn> void eachHandler(GameObject* o, Fn&& fn) {
    if (!o || !o->alive() || !o->activeInHierarchy()) return;
    for (const auto& c : o->components())
        if (c->alive() && c->isActiveAndEnabled())
            if (T* t = dynamic_cast<T*>(c.get())) fn(*t);
}
} // namespace

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {}
UiSystem::~UiSystem() = default;

// Creates the system on first request and registers it with the engine, which owns it from then
// on.
UiSystem& UiSystem::of(Engine& engine) {
    if (auto* s = engine.system<UiSystem>()) return *s;
    engine.addSystem(std::make_unique<UiSystem>(engine));
    return *engine.system<UiSystem>();
}

void UiSystem::setFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
    m_fontRegular = std::move(regular);
    m_fontBold = std::move(bold);
    // The next call to font() loads again with these paths.
    m_fontTried = false;
}

Font& UiSystem::font() {
    if (!m_fontTried) {
        // Set before loading, so a load that fails is not tried again on every call.
        m_fontTried = true;
        std::filesystem::path regular = m_fontRegular, bold = m_fontBold;
        if (regular.empty()) {
            // The game may ship its own copy; otherwise Debian's DejaVu package.
            const std::filesystem::path shipped = m_engine.assets().root() / "fonts";
            const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
            const std::filesystem::path dir =
                std::filesystem::exists(shipped / "DejaVuSans.ttf") ? shipped : system;
            regular = dir / "DejaVuSans.ttf";
            bold = dir / "DejaVuSans-Bold.ttf";
        }
        m_font.load(regular, bold);
    }
    return m_font;
}

SpriteRef UiSystem::sprite(std::string_view name) {
    if (auto it = m_sprites.find(name); it != m_sprites.end()) return it->second;
    SpriteRef s;
    if (auto image = m_engine.assets().image(name))
        s = Sprite::fromImage(std::string(name), std::move(image));
    else
        Log::warning("ui: no sprite \"{}\"", name);
    // A missing image is stored too, as an empty reference, so the search and the warning happen
    // once per name. registerSprite can still replace that entry later.
    m_sprites.emplace(std::string(name), s);
    return s;
}

void UiSystem::registerSprite(std::string name, SpriteRef sprite) {
    m_sprites[std::move(name)] = std::move(sprite);
}

void UiSystem::addCanvas(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
    // Set even for a canvas already in the list, so adding it again also forces a fresh sort
    // before the next query.
    m_canvasesDirty = true;
}

void UiSystem::removeCanvas(Canvas* canvas) {
    std::erase(m_canvases, canvas);
    // The cache is keyed by address; a later canvas allocated at the same address must not inherit
    // this one's record and mesh.
    m_cache.erase(canvas);
}

std::vector<Canvas*> UiSystem::rootCanvases() {
    if (m_canvasesDirty) sortCanvases();
    std::vector<Canvas*> out;
    for (Canvas* c : m_canvases)
        if (isRootCanvas(c) && c->gameObject().getComponent<RectTransform>()) out.push_back(c);
    return out;
}

UiSystem::Work UiSystem::work(const Canvas& canvas) const {
    auto it = m_cache.find(&canvas);
    return it == m_cache.end() ? Work{} : it->second.work;
}

void UiSystem::sortCanvases() {
    // Sort orders may change at any time; a stable sort keeps equal orders in enabling order.
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    m_canvasesDirty = false;
}

// Layout -------------------------------------------------------------------------------------

void UiSystem::lateFrame(Engine&) {
    // Sorted every frame whatever the dirty flag says, because changing a sort order does not set
    // it.
    sortCanvases();
    bool changed = false;
    m_drawing.clear();
    m_redrawn.clear();
    for (Canvas* c : m_canvases) {
        if (!isRootCanvas(c)) continue;
        RectTransform* rt = c->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        m_drawing.push_back(c);
        CanvasCache& cache = m_cache[c];
        const float scale = c->scaleFactorFor(m_screenSize);
        // The record is taken before any layout, so it shows what changed since the cached one was
        // written. Placement goes into one record and opacity into another, which lets a fade skip
        // layout.
        m_scratch.clear();
        m_scratchLook.clear();
        m_scratchNodes.clear();
        record(*c, *rt, scale, m_scratch, m_scratchLook, &m_scratchNodes);
        // An unsettled canvas never counts as placed, even with an equal record, so it gets
        // another full pass.
        const bool placed = cache.settled && m_scratch == cache.state;
        const bool sameLook = m_scratchLook == cache.look;
        if (placed && sameLook) continue;
        const RecordNode* sub = placed || !cache.settled ? nullptr : changedSubtree(cache);
        // The sizes and positions still hold, but the geometry carries the opacity, so the mesh is
        // rebuilt below.
        if (placed) {
            // Only an opacity moved (a fading row, say): nothing needs placing again.
            cache.look.swap(m_scratchLook);
        } else if (!sub || !layoutSubtree(cache, *sub)) {
            // The node points into cache.nodes, which is cleared below, and a full layout also
            // needs the whole canvas redrawn.
            sub = nullptr;
            // Laid out until a pass changes nothing: a size fitted from its children can take a
            // second pass to come to rest, as it did when every frame laid everything out.
            c->m_scaleFactor = scale;
            layoutRoot(*c, *rt);
            cache.state.clear();
            cache.look.clear();
            cache.nodes.clear();
            record(*c, *rt, scale, cache.state, cache.look, &cache.nodes);
            // Compares the record after layout with the one before. Equal means the pass moved
            // nothing; otherwise the next frame lays the canvas out again.
            cache.settled = cache.state == m_scratch;
        }
        // A subtree laid out on its own (a pulsing badge, a moving marker) mostly keeps its
        // geometry's shape: its vertices are written over where they were.
        if (sub && sameLook && redrawSubtree(cache, *rt, *sub->rt)) {
            // Only the vertex range is noted here; it is copied into the joined list later, if
            // that list is kept.
            m_redrawn.push_back({c, sub->rt->m_drawnBegin, sub->rt->m_drawnEnd});
            continue;
        }
        // A failed subtree redraw may have overwritten part of this mesh, so it is rebuilt from
        // nothing. Graphics already rebuilt by that attempt have current keys and are reused.
        cache.mesh.clear();
        // A new stamp makes every vertex position noted by earlier draws invalid at once,
        // including those of elements this draw does not reach.
        cache.drawStamp = ++m_lastDrawStamp;
        UiMeshBuilder builder(cache.mesh);
        draw(*rt, builder, 1.0f, kNoClip, &cache.work, cache.drawStamp);
        changed = true;
    }
    m_drawList.screenSize = m_screenSize;
    // Read after the canvases are drawn, so it covers any change to the atlas made while their
    // geometry was being built.
    const std::uint64_t atlasVersion = m_font.texture().version;
    // The joined list is kept only if no canvas was fully redrawn, the same canvases come in the
    // same order, and the atlas version stands. Otherwise texture versions or vertex offsets in it
    // could be stale.
    if (!changed && m_drawing == m_drawn && atlasVersion == m_drawnAtlasVersion) {
        // The list holds each canvas's mesh whole, in drawing order.
        for (const Redrawn& r : m_redrawn) {
            std::size_t base = 0;
            for (const Canvas* c : m_drawn) {
                if (c == r.canvas) break;
                base += m_cache[c].mesh.vertices.size();
            }
            // Ranges count from the canvas's own mesh. If 400 vertices of earlier canvases come
            // first, range 20 to 24 lands at 420 to 424.
            const std::vector<UiVertex>& from = m_cache[r.canvas].mesh.vertices;
            std::copy(from.begin() + r.begin, from.begin() + r.end,
                      m_drawList.vertices.begin() + std::ptrdiff_t(base + r.begin));
        }
        return;
    }
    // Joining the meshes afresh also picks up the subtrees redrawn this frame, so their ranges
    // need no separate copy.
    m_drawList.clear();
    UiMeshBuilder builder(m_drawList);
    for (const Canvas* c : m_drawing)
        builder.append(m_cache[c].mesh, m_font.texture());
    m_drawn.swap(m_drawing);
    m_drawnAtlasVersion = atlasVersion;
}

// Places everything at once, for callers that need current rectangles before the frame's own pass.
// It neither compares records nor draws.
void UiSystem::updateLayout() {
    sortCanvases();
    for (Canvas* c : m_canvases) {
        if (!isRootCanvas(c)) continue;
        RectTransform* rt = c->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        c->m_scaleFactor = c->scaleFactorFor(m_screenSize);
        layoutRoot(*c, *rt);
        // Whatever changed before this pass, the frame's own pass looks again.
        if (auto it = m_cache.find(c); it != m_cache.end()) it->second.settled = false;
    }
}

// On a settled canvas a pass over the whole tree reproduces every element whose words did not
// change, so only the elements a change reaches need one: the parent of each changed element
// (its layout places it), and further up while a size read from children passes the change on
// (an element with a layout group or a size fitter, or one inside a layout group).
const UiSystem::RecordNode* UiSystem::changedSubtree(const CanvasCache& cache) const {
    const RecordNodes& nodes = m_scratchNodes;
    // Words can be compared by position only if both records have the same length and the same
    // element spans. An added, removed or newly shown element breaks that and calls for a full
    // layout.
    if (nodes.empty() || m_scratch.size() != cache.state.size() || nodes != cache.nodes) return nullptr;
    // Brings the deeper element up to the other's depth, then raises both together until they
    // meet.
    const auto lowestCommon = [&nodes](std::int32_t a, std::int32_t b) {
        while (nodes[std::size_t(a)].depth > nodes[std::size_t(b)].depth)
            a = nodes[std::size_t(a)].parent;
        while (nodes[std::size_t(b)].depth > nodes[std::size_t(a)].depth)
            b = nodes[std::size_t(b)].parent;
        while (a != b) {
            a = nodes[std::size_t(a)].parent;
            b = nodes[std::size_t(b)].parent;
        }
        return a;
    };
    // Moves up while the element's size may depend on its content or its parent arranges it, since
    // either can carry the change outwards. It stops at the canvas, node 0.
    const auto climb = [&nodes](std::int32_t n) {
        while (n > 0) {
            const RectTransform::Parts& own = nodes[std::size_t(n)].rt->parts();
            const std::int32_t up = nodes[std::size_t(n)].parent;
            if (!own.layout && !own.fitter && !nodes[std::size_t(up)].rt->parts().layout) break;
            n = up;
        }
        return n;
    };
    const std::uint32_t* now = m_scratch.data();
    const std::uint32_t* was = cache.state.data();
    const std::size_t size = m_scratch.size();
    // The element to lay out again, as an index into the nodes; -1 until the first difference is
    // found.
    std::int32_t scope = -1;
    for (std::size_t i = 0; i < size; ++i) {
        // Jumps straight to the next differing word, so unchanged stretches cost one comparison.
        i = std::size_t(std::mismatch(now + i, now + size, was + i).first - now);
        if (i == size) break;
        if (i < nodes.front().begin) return nullptr; // the screen, scale or font: everything
        // The innermost element holding the word: the last to begin at or before it whose
        // subtree reaches past it.
        auto it = std::upper_bound(nodes.begin(), nodes.end(), i,
                                   [](std::size_t at, const RecordNode& n) { return at < n.begin; });
        // Nodes are recorded parent before child, so their begin values ascend and the binary
        // search holds.
        auto k = std::int32_t(it - nodes.begin()) - 1;
        // With spans 8 to 100, 40 to 90 and 50 to 60, word 70 first finds the last span, which
        // ends too early, and moves up to the one from 40 to 90.
        while (nodes[std::size_t(k)].end <= i)
            k = nodes[std::size_t(k)].parent;
        const std::int32_t parent = nodes[std::size_t(k)].parent;
        if (parent <= 0) return nullptr; // the canvas or one of its own children
        // Each further change widens the scope to an element holding both. Climbing again is
        // needed because the common ancestor may itself sit in a layout group.
        scope = climb(scope < 0 ? parent : lowestCommon(scope, climb(parent)));
        if (scope == 0) return nullptr;
        // What else changed below this element is inside the scope already.
        i = nodes[std::size_t(k)].end - 1;
    }
    return scope > 0 ? &cache.nodes[std::size_t(scope)] : nullptr;
}

// Lays out what lies below the node and updates the cached record to match. It returns false if
// the subtree's record changed length, and the caller then lays out the whole canvas.
bool UiSystem::layoutSubtree(CanvasCache& cache, const RecordNode& node) {
    layout(*node.rt);
    ++cache.work.layouts;
    // The subtree is recorded again because layout writes placements, which are part of the
    // record.
    m_scratchPart.clear();
    m_scratchPartLook.clear();
    recordTree(*node.rt, m_scratchPart, m_scratchPartLook, nullptr, -1, 0);
    if (m_scratchPart.size() != node.end - node.begin) return false;
    // Must come before the swap: m_scratch still holds the words from before this layout, and a
    // match means the pass changed nothing.
    cache.settled = m_scratch.matchesAt(node.begin, m_scratchPart);
    cache.state.swap(m_scratch);
    // The words outside the subtree come from this frame's record, and only the part just laid out
    // is replaced.
    cache.state.overwriteAt(node.begin, m_scratchPart);
    cache.look.swap(m_scratchLook);
    return true;
}

void UiSystem::layoutRoot(Canvas& canvas, RectTransform& rt) {
    rt.applyRoot(m_screenSize, canvas.m_scaleFactor);
    layout(rt);
    if (auto it = m_cache.find(&canvas); it != m_cache.end()) ++it->second.work.layouts;
}

// What layout and drawing read: the screen, the canvas's scale, the font atlas and, for every
// element below, its placement, its interface parts and their settings.
void UiSystem::record(const Canvas& canvas, RectTransform& rt, float scale, UiStateRecord& out,
                      UiStateRecord& look, RecordNodes* nodes) {
    out.add(m_screenSize);
    out.add(scale);
    out.add(m_font.texture().image.get());
    // The atlas's size, not its version: glyphs added in place move no others, but a taller
    // atlas changes every label's texture coordinates.
    out.add(atlasSize());
    // Covers the objects above the canvas; for the elements below it, recordTree writes their own
    // active flag.
    out.add(canvas.gameObject().activeInHierarchy());
    recordTree(rt, out, look, nodes, -1, 0);
}

glm::ivec2 UiSystem::atlasSize() const {
    const Image* atlas = m_font.texture().image.get();
    return atlas ? glm::ivec2(atlas->width, atlas->height) : glm::ivec2(0);
}

// Writes an element and then its active descendants, depth first. With nodes given, it also notes
// which words each element's subtree takes up, which changedSubtree uses to find the owner of a
// changed word.
void UiSystem::recordTree(RectTransform& rt, UiStateRecord& out, UiStateRecord& look, RecordNodes* nodes,
                          std::int32_t parent, std::uint32_t depth) {
    const auto self = nodes ? std::int32_t(nodes->size()) : -1;
    if (nodes) nodes->push_back({&rt, std::uint32_t(out.size()), 0, parent, depth});
    rt.record(out);
    const RectTransform::Parts& parts = rt.parts();
    // Counts go before the lists, so a graphic or child added or removed shifts the words and
    // cannot pass for a change of value.
    out.add(std::uint32_t(parts.graphics.size()));
    for (const Ref<Graphic>& ref : parts.graphics) {
        const Graphic* g = ref.get();
        out.add(g);
        if (g) {
            out.add(g->enabled());
            out.add(g->version());
        }
    }
    // Writes the component's address, so swapping one for another shows as a change, and its
    // enabled flag if there is one. Returning the pointer lets the callers record its settings in
    // the same condition.
    const auto part = [&out](const Component* c) {
        out.add(c);
        if (c) out.add(c->enabled());
        return c;
    };
    if (const CanvasGroup* g = parts.group.get(); part(g)) {
        // Layout never reads a group's opacity, so a fade redraws without placing anything.
        look.add(g->alpha());
        out.add(g->ignoreParentGroups());
    }
    part(parts.mask.get());
    if (const LayoutGroup* l = parts.layout.get(); part(l)) l->record(out);
    if (const ContentSizeFitter* f = parts.fitter.get(); part(f)) {
        out.add(int(f->horizontalFit));
        out.add(int(f->verticalFit));
    }
    if (const LayoutElement* e = parts.element.get(); part(e)) {
        out.add(e->ignoreLayout);
        out.add(e->minSize);
        out.add(e->preferredSize);
        out.add(e->flexibleSize);
    }
    const auto& children = rt.transform().children();
    out.add(std::uint32_t(children.size()));
    for (const Transform* t : children) {
        const GameObject& o = t->gameObject();
        RectTransform* child = RectTransform::of(o);
        out.add(child);
        out.add(o.activeSelf());
        // An inactive child leaves only its address and flag, so changes inside a hidden branch
        // cause no work. Showing it flips the flag and lengthens the record.
        if (child && o.activeSelf()) recordTree(*child, out, look, nodes, self, depth + 1);
    }
    // The end is known only after the children are written. It is reached by index because the
    // recursion may have moved the nodes' storage.
    if (nodes) (*nodes)[std::size_t(self)].end = std::uint32_t(out.size());
}

// Works from the top down and expects rt to be placed already. A layout group first sets up the
// children, then each child resolves its rectangle from its parent's before its own children are
// visited.
void UiSystem::layout(RectTransform& rt) {
    if (LayoutGroup* g = rt.parts().layout.get(); g && g->enabled()) g->arrange(rt);
    for (Transform* t : rt.transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf()) continue;
        RectTransform* child = RectTransform::of(o);
        if (!child) continue;
        child->applyLayout(rt.rect(), rt.localToScreen());
        if (ContentSizeFitter* f = child->parts().fitter.get(); f && f->enabled()) {
            const ContentSizeFitter::Fit fits[2] = {f->horizontalFit, f->verticalFit};
            // Width is fitted before height and applied straight away, so the height can be
            // measured at the new width, as wrapped text needs.
            for (int axis = 0; axis < 2; ++axis) {
                if (fits[axis] == ContentSizeFitter::Fit::Unconstrained) continue;
                const float size = fits[axis] == ContentSizeFitter::Fit::PreferredSize
                                       ? LayoutUtility::preferredSize(*child, axis)
                                       : LayoutUtility::minSize(*child, axis);
                child->setSizeWithCurrentAnchors(RectTransform::Axis(axis), size);
                child->applyLayout(rt.rect(), rt.localToScreen());
            }
        }
        layout(*child);
    }
}

// Drawing ------------------------------------------------------------------------------------

void UiSystem::buildDrawList(UiDrawList& out) {
    out.screenSize = m_screenSize;
    UiMeshBuilder builder(out);
    if (m_canvasesDirty) sortCanvases();
    for (Canvas* c : m_canvases)
        if (isRootCanvas(c))
            if (RectTransform* rt = c->gameObject().getComponent<RectTransform>())
                draw(*rt, builder, 1.0f, kNoClip, nullptr);
}

// A graphic's own geometry built afresh, and what it was built from kept beside it.
void UiSystem::rebuildMesh(Graphic& gr, const RectTransform& rt, float alpha, glm::ivec4 clip) {
    gr.m_mesh.clear();
    UiMeshBuilder own(gr.m_mesh);
    own.setClip(clip);
    own.setTransform(rt.localToScreen());
    gr.populate(own, rt, alpha);
    // Taken after populate, so it holds the atlas size that populate left behind. The callers
    // compare these same values to decide whether the mesh still holds.
    gr.m_meshKey = {gr.version(), atlasSize(), alpha, clip, rt.rect(), rt.localToScreen()};
}

// With work, each graphic's geometry is built into its own list and kept while what it was built
// from stays the same; without, every graphic builds straight into out.
void UiSystem::draw(RectTransform& rt, UiMeshBuilder& out, float alpha, glm::ivec4 clip, Work* work,
                    std::uint64_t stamp) {
    GameObject& o = rt.gameObject();
    if (!o.activeInHierarchy()) return;
    const RectTransform::Parts& parts = rt.parts();
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25. A group that ignores its
    // parents starts again from its own value.
    if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
        alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
    if (alpha <= 0) return; // nothing below shows
    const auto begin = std::uint32_t(out.vertexCount());
    out.setClip(clip);
    out.setTransform(rt.localToScreen());
    // An element's graphics are added before its children, so the children cover them.
    for (const Ref<Graphic>& ref : parts.graphics) {
        Graphic* gr = ref.get();
        if (!gr || !gr->enabled()) continue;
        if (!work) {
            gr->populate(out, rt, alpha);
            continue;
        }
        const Graphic::MeshKey key{gr->version(), atlasSize(), alpha, clip, rt.rect(), rt.localToScreen()};
        if (!(key == gr->m_meshKey)) {
            rebuildMesh(*gr, rt, alpha, clip);
            ++work->meshes;
        }
        // Records where this graphic's vertices start in the canvas mesh. redrawTree trusts that
        // place only while the stamp equals the canvas's.
        gr->m_drawnStamp = stamp;
        gr->m_drawnAt = std::uint32_t(out.vertexCount());
        out.append(gr->m_mesh, m_font.texture());
    }
    // Narrowed after the element's own graphics, so a mask clips its children and not itself.
    if (const RectMask* m = parts.mask.get(); m && m->enabled()) clip = intersect(clip, rt.screenBounds());
    for (Transform* t : rt.transform().children())
        if (RectTransform* child = RectTransform::of(t->gameObject()))
            draw(*child, out, alpha, clip, work, stamp);
    // An element that returned early above keeps its old stamp, which tells redrawSubtree that it
    // has no range in this mesh.
    if (work) {
        rt.m_drawnStamp = stamp;
        rt.m_drawnBegin = begin;
        rt.m_drawnEnd = std::uint32_t(out.vertexCount());
    }
}

// Tries to overwrite one element's vertices in the canvas mesh and returns false when only a full
// draw will do. The mesh may be partly overwritten by then, so the caller has to rebuild it.
bool UiSystem::redrawSubtree(CanvasCache& cache, RectTransform& root, RectTransform& rt) {
    if (rt.m_drawnStamp != cache.drawStamp) return false;
    // The opacity and clip the canvas's draw hands this element, from the root down.
    m_path.clear();
    for (Transform* t = rt.transform().parent(); t; t = t->parent()) {
        RectTransform* up = RectTransform::of(t->gameObject());
        if (!up) return false;
        m_path.push_back(up);
        if (up == &root) break;
    }
    // Without an unbroken chain up to the canvas, the inherited opacity and clip cannot be worked
    // out.
    if (m_path.empty() || m_path.back() != &root) return false;
    float alpha = 1.0f;
    glm::ivec4 clip = kNoClip;
    // The path was gathered upwards, so it is read backwards to combine groups and masks in the
    // order draw does. The element's own group and mask are left to redrawTree.
    for (auto it = m_path.rbegin(); it != m_path.rend(); ++it) {
        const RectTransform& up = **it;
        if (!up.gameObject().activeInHierarchy()) return false;
        const RectTransform::Parts& parts = up.parts();
        if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
            alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
        if (alpha <= 0) return false;
        if (const RectMask* m = parts.mask.get(); m && m->enabled())
            clip = intersect(clip, up.screenBounds());
    }
    std::uint32_t at = rt.m_drawnBegin;
    // The count must end where the old range ended. If the last graphic was hidden, it stops
    // short, and the old vertices would otherwise stay visible.
    return redrawTree(cache, rt, alpha, clip, at) && at == rt.m_drawnEnd;
}

namespace {
// Only vertices are written over in place, so indices, textures and clips must be identical. A
// moved quad passes; a label that gains a letter has more vertices and fails.
bool sameShape(const UiDrawList& a, const UiDrawList& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices ||
        a.commands.size() != b.commands.size())
        return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.texture.image != y.texture.image || x.texture.version != y.texture.version ||
            x.texture.target != y.texture.target || x.clip != y.clip || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount)
            return false;
    }
    return true;
}
} // namespace

// The draw pass over one subtree, each graphic checked to lie where the canvas's draw put it.
bool UiSystem::redrawTree(CanvasCache& cache, RectTransform& rt, float alpha, glm::ivec4 clip,
                          std::uint32_t& at) {
    GameObject& o = rt.gameObject();
    // Adds nothing to the count. If the element did draw last time, the next graphic's position or
    // the final count will not match, and the redraw is refused.
    if (!o.activeInHierarchy()) return true;
    const RectTransform::Parts& parts = rt.parts();
    if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
        alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
    if (alpha <= 0) return true;
    for (const Ref<Graphic>& ref : parts.graphics) {
        Graphic* gr = ref.get();
        if (!gr || !gr->enabled()) continue;
        // A graphic enabled since the last draw has an old stamp, and one whose predecessors
        // appeared or vanished has a shifted position.
        if (gr->m_drawnStamp != cache.drawStamp || gr->m_drawnAt != at) return false;
        const Graphic::MeshKey key{gr->version(), atlasSize(), alpha, clip, rt.rect(), rt.localToScreen()};
        if (!(key == gr->m_meshKey)) {
            // Keeps the former geometry for the comparison below; the graphic takes over the spare
            // list, which rebuildMesh clears before filling.
            std::swap(m_oldMesh, gr->m_mesh);
            rebuildMesh(*gr, rt, alpha, clip);
            ++cache.work.meshes;
            if (!sameShape(gr->m_mesh, m_oldMesh)) return false;
            std::copy(gr->m_mesh.vertices.begin(), gr->m_mesh.vertices.end(),
                      cache.mesh.vertices.begin() + std::ptrdiff_t(at));
        }
        // Unchanged graphics advance the position too, since their vertices are still in the mesh.
        at += std::uint32_t(gr->m_mesh.vertices.size());
    }
    if (const RectMask* m = parts.mask.get(); m && m->enabled()) clip = intersect(clip, rt.screenBounds());
    for (Transform* t : rt.transform().children())
        if (RectTransform* child = RectTransform::of(t->gameObject()))
            if (!redrawTree(cache, *child, alpha, clip, at)) return false;
    return true;
}

// Pointer ------------------------------------------------------------------------------------

bool UiSystem::groupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Controls ask every frame: an element's group comes from the parts it keeps.
        const GameObject& o = t->gameObject();
        const RectTransform* rt = RectTransform::of(o);
        const CanvasGroup* g = rt ? rt->parts().group.get() : o.getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // One enabled group that is not interactable is enough to refuse. Its own flag is tested
        // before ignoreParentGroups ends the walk.
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

// Canvases and elements are visited in drawing order and later hits replace earlier ones, so the
// result is what was drawn on top.
GameObject* UiSystem::raycast(glm::vec2 p) {
    if (m_canvasesDirty) sortCanvases();
    GameObject* best = nullptr;
    for (Canvas* c : m_canvases)
        if (isRootCanvas(c))
            if (RectTransform* rt = c->gameObject().getComponent<RectTransform>())
                hit(*rt, p, false, nullptr, best);
    return best;
}

void UiSystem::hit(RectTransform& rt, glm::vec2 p, bool blocked, const UiRect*, GameObject*& best) {
    GameObject& o = rt.gameObject();
    if (!o.activeInHierarchy()) return;
    const RectTransform::Parts& parts = rt.parts();
    // A group that lets pointers through blocks its whole branch from being hit, except where a
    // group further down ignores its parents and takes them again.
    if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
        blocked = (g->ignoreParentGroups() ? false : blocked) || !g->blocksRaycasts();
    const bool inside = rt.containsScreenPoint(p);
    // Outside an enabled mask nothing in the branch is visible, so the children are skipped.
    // Without a mask they are still tried, as they may reach beyond their parent.
    if (const RectMask* m = parts.mask.get(); m && m->enabled() && !inside) return;
    if (!blocked && inside)
        for (const Ref<Graphic>& ref : parts.graphics)
            if (const Graphic* gr = ref.get(); gr && gr->enabled() && gr->raycastTarget()) {
                best = &o;
                break;
            }
    for (Transform* t : rt.transform().children())
        if (RectTransform* child = RectTransform::of(t->gameObject())) hit(*child, p, blocked, nullptr, best);
}

UiSystem::PointerState& UiSystem::state(int id) {
    for (auto& s : m_pointers)
        if (s.id == id) return s;
    for (auto& s : m_pointers)
        if (s.id < 0 || (!s.down && !s.enter)) {
            s = PointerState{};
            s.id = id;
            s.data.pointerId = id;
            return s;
        }
    m_pointers.push_back({});
    m_pointers.back().id = id;
    m_pointers.back().data.pointerId = id;
    return m_pointers.back();
}

// Moving from A/B/C to A/D sends exit to C and then B, and enter to D. A holds both, so it hears
// nothing.
void UiSystem::updateHover(PointerState& s, GameObject* target) {
    GameObject* old = s.enter.get();
    if (old == target) return;
    auto ancestorOrSelf = [](GameObject* a, GameObject* of) {
        return a && of && (a == of || of->transform().isChildOf(a->transform()));
    };
    auto up = [](GameObject* o) -> GameObject* {
        return o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
    };
    // Climbs to the nearest object holding both old and new. With no target it runs out at null,
    // and everything from the old object up gets an exit.
    GameObject* common = old;
    while (common && !ancestorOrSelf(common, target))
        common = up(common);
    s.data.pointerEnter = target;
    for (GameObject* o = old; o && o != common; o = up(o))
        eachHandler<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(s.data); });
    // Updated between the two loops: exit handlers run with the old object still stored, enter
    // handlers with the new one.
    s.enter = target;
    for (GameObject* o = target; o && o != common; o = up(o))
        eachHandler<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(s.data); });
}

void UiSystem::setFocusedInput(InputField* field) {
    InputField* old = m_focused.get();
    if (old == field) return;
    // Changed before the old field is told, so code run by onFocusLost already sees the new focus.
    m_focused = field;
    if (old) old->onFocusLost();
}

void UiSystem::pointerDown(int id, glm::vec2 pos) {
    PointerState& s = state(id);
    s.down = true;
    s.data.position = s.data.pressPosition = pos;
    s.data.delta = glm::vec2(0);
    s.data.dragging = false;
    GameObject* target = raycast(pos);
    s.data.hit = target;
    // A finger may land without any move before it, so the hover is brought up to date before the
    // press.
    updateHover(s, target);

    GameObject *pressObj = nullptr, *clickObj = nullptr, *dragObj = nullptr;
    PointerDownHandler* down = handlerFor<PointerDownHandler>(target, &pressObj);
    handlerFor<PointerClickHandler>(target, &clickObj);
    handlerFor<DragHandler>(target, &dragObj);
    // An object that handles only clicks still counts as the pressed one.
    if (!pressObj) pressObj = clickObj;
    s.press = pressObj;
    s.click = clickObj;
    s.drag = dragObj;
    s.dragCandidate = dragObj != nullptr;
    s.data.pointerPress = pressObj;
    s.data.pointerDrag = dragObj;
    s.data.clickCount = 0;

    // Pressing anywhere but the focused field ends its editing.
    if (InputField* f = m_focused.get()) {
        GameObject* fieldObj = nullptr;
        handlerFor<InputField>(target, &fieldObj);
        if (fieldObj != &f->gameObject()) setFocusedInput(nullptr);
    }
    // Called last, once the pointer state is complete and the old field has lost focus, so a
    // handler that focuses a field is not undone here.
    if (down) down->onPointerDown(s.data);
}

void UiSystem::pointerMove(int id, glm::vec2 pos) {
    PointerState& s = state(id);
    s.data.delta = pos - s.data.position;
    s.data.position = pos;
    GameObject* target = raycast(pos);
    s.data.hit = target;
    updateHover(s, target);
    if (!s.down || !s.drag) return;
    // Small movements stay a click. With a threshold of 10, moving 6 across and 8 up has length 10
    // and starts the drag.
    if (!s.data.dragging && s.dragCandidate && glm::length(pos - s.data.pressPosition) >= dragThreshold) {
        s.data.dragging = true;
        s.dragCandidate = false;
        s.click.reset(); // a drag is not a click
        if (auto* h = handlerFor<BeginDragHandler>(s.drag.get())) h->onBeginDrag(s.data);
    }
    // The move that starts a drag also delivers its first onDrag. The object is tested again
    // because onBeginDrag may have destroyed it.
    if (s.data.dragging && s.drag)
        if (auto* h = handlerFor<DragHandler>(s.drag.get())) h->onDrag(s.data);
}

void UiSystem::pointerUp(int id, glm::vec2 pos) {
    PointerState& s = state(id);
    // A release without a press sends no events.
    if (!s.down) return;
    // The last stretch counts as a move, so it can still start a drag, and the hit below belongs
    // to the release position.
    if (pos != s.data.position) pointerMove(id, pos);
    // Handlers may destroy what the pointer is over; a handle notices.
    const Ref<GameObject> target = s.data.hit;
    if (auto* up = handlerFor<PointerUpHandler>(s.press.get())) up->onPointerUp(s.data);
    if (!s.data.dragging && s.click) {
        GameObject* clickNow = nullptr;
        auto* h = handlerFor<PointerClickHandler>(target.get(), &clickNow);
        // A click needs press and release to resolve to the same object; sliding off before
        // lifting cancels it.
        if (h && clickNow == s.click.get()) {
            s.data.clickCount = 1;
            h->onPointerClick(s.data);
        }
    }
    if (s.data.dragging) {
        // The drop comes before the drag's end, while pointerDrag still names the dragged object
        // for both handlers.
        if (auto* drop = handlerFor<DropHandler>(target.get())) drop->onDrop(s.data);
        if (auto* end = handlerFor<EndDragHandler>(s.drag.get())) end->onEndDrag(s.data);
    }
    s.down = false;
    s.data.dragging = false;
    s.data.pointerPress = nullptr;
    s.data.pointerDrag = nullptr;
    s.press.reset();
    s.click.reset();
    s.drag.reset();
    // A finger that lifts is no longer over anything.
    updateHover(s, nullptr);
}

// Uses an event of its own, so scrolling leaves every pointer's press, drag and hover alone.
void UiSystem::scroll(glm::vec2 pos, glm::vec2 delta) {
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = delta;
    e.hit = raycast(pos);
    if (auto* h = handlerFor<ScrollHandler>(e.hit)) h->onScroll(e);
}

void UiSystem::textInput(std::string_view utf8) {
    // Text with no field in focus is dropped.
    if (InputField* f = m_focused.get()) f->insert(utf8);
}
void UiSystem::backspace() {
    if (InputField* f = m_focused.get()) f->deleteBack();
}
void UiSystem::submit() {
    // Submitting ends the editing; the field hears of it through onFocusLost.
    if (m_focused) setFocusedInput(nullptr);
}

} // namespace engine
