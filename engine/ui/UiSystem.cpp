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

namespace engine {

namespace {
constexpr glm::ivec4 kNoClip{0, 0, -1, -1};

glm::ivec4 intersect(glm::ivec4 clip, const UiRect& r) {
    glm::ivec2 lo(int(std::floor(r.min.x)), int(std::floor(r.min.y)));
    glm::ivec2 hi(int(std::ceil(r.max().x)), int(std::ceil(r.max().y)));
    if (clip.z >= 0) {
        lo = glm::max(lo, glm::ivec2(clip.x, clip.y));
        hi = glm::min(hi, glm::ivec2(clip.x + clip.z, clip.y + clip.w));
    }
    return {lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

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

UiSystem& UiSystem::of(Engine& engine) {
    if (auto* s = engine.system<UiSystem>()) return *s;
    engine.addSystem(std::make_unique<UiSystem>(engine));
    return *engine.system<UiSystem>();
}

void UiSystem::setFontFiles(std::filesystem::path regular, std::filesystem::path bold) {
    m_fontRegular = std::move(regular);
    m_fontBold = std::move(bold);
    m_fontTried = false;
}

Font& UiSystem::font() {
    if (!m_fontTried) {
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
    m_sprites.emplace(std::string(name), s);
    return s;
}

void UiSystem::registerSprite(std::string name, SpriteRef sprite) {
    m_sprites[std::move(name)] = std::move(sprite);
}

void UiSystem::addCanvas(Canvas* canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
    m_canvasesDirty = true;
}

void UiSystem::removeCanvas(Canvas* canvas) {
    std::erase(m_canvases, canvas);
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
    sortCanvases();
    bool changed = false;
    m_drawing.clear();
    for (Canvas* c : m_canvases) {
        if (!isRootCanvas(c)) continue;
        RectTransform* rt = c->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        m_drawing.push_back(c);
        CanvasCache& cache = m_cache[c];
        const float scale = c->scaleFactorFor(m_screenSize);
        m_scratch.clear();
        m_scratchLook.clear();
        record(*c, *rt, scale, m_scratch, m_scratchLook);
        const bool placed = cache.settled && m_scratch == cache.state;
        if (placed && m_scratchLook == cache.look) continue;
        if (placed) {
            // Only an opacity moved (a fading row, say): nothing needs placing again.
            cache.look.swap(m_scratchLook);
        } else {
            // Laid out until a pass changes nothing: a size fitted from its children can take a
            // second pass to come to rest, as it did when every frame laid everything out.
            c->m_scaleFactor = scale;
            layoutRoot(*c, *rt);
            cache.state.clear();
            cache.look.clear();
            record(*c, *rt, scale, cache.state, cache.look);
            cache.settled = cache.state == m_scratch;
        }
        cache.mesh.clear();
        UiMeshBuilder builder(cache.mesh);
        draw(*rt, builder, 1.0f, kNoClip, &cache.work);
        changed = true;
    }
    m_drawList.screenSize = m_screenSize;
    const std::uint64_t atlasVersion = m_font.texture().version;
    if (!changed && m_drawing == m_drawn && atlasVersion == m_drawnAtlasVersion) return;
    m_drawList.clear();
    UiMeshBuilder builder(m_drawList);
    for (const Canvas* c : m_drawing)
        builder.append(m_cache[c].mesh, m_font.texture());
    m_drawn.swap(m_drawing);
    m_drawnAtlasVersion = atlasVersion;
}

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

void UiSystem::layoutRoot(Canvas& canvas, RectTransform& rt) {
    rt.applyRoot(m_screenSize, canvas.m_scaleFactor);
    layout(rt);
    if (auto it = m_cache.find(&canvas); it != m_cache.end()) ++it->second.work.layouts;
}

// What layout and drawing read: the screen, the canvas's scale, the font atlas and, for every
// element below, its placement, its interface parts and their settings.
void UiSystem::record(const Canvas& canvas, const RectTransform& rt, float scale, UiStateRecord& out,
                      UiStateRecord& look) {
    out.add(m_screenSize);
    out.add(scale);
    out.add(m_font.texture().image.get());
    // The atlas's size, not its version: glyphs added in place move no others, but a taller
    // atlas changes every label's texture coordinates.
    out.add(atlasSize());
    out.add(canvas.gameObject().activeInHierarchy());
    recordTree(rt, out, look);
}

glm::ivec2 UiSystem::atlasSize() const {
    const Image* atlas = m_font.texture().image.get();
    return atlas ? glm::ivec2(atlas->width, atlas->height) : glm::ivec2(0);
}

void UiSystem::recordTree(const RectTransform& rt, UiStateRecord& out, UiStateRecord& look) {
    rt.record(out);
    const RectTransform::Parts& parts = rt.parts();
    out.add(std::uint32_t(parts.graphics.size()));
    for (const Ref<Graphic>& ref : parts.graphics) {
        const Graphic* g = ref.get();
        out.add(g);
        if (g) {
            out.add(g->enabled());
            out.add(g->version());
        }
    }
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
        const RectTransform* child = RectTransform::of(o);
        out.add(child);
        out.add(o.activeSelf());
        if (child && o.activeSelf()) recordTree(*child, out, look);
    }
}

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

// With work, each graphic's geometry is built into its own list and kept while what it was built
// from stays the same; without, every graphic builds straight into out.
void UiSystem::draw(RectTransform& rt, UiMeshBuilder& out, float alpha, glm::ivec4 clip, Work* work) {
    GameObject& o = rt.gameObject();
    if (!o.activeInHierarchy()) return;
    const RectTransform::Parts& parts = rt.parts();
    if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
        alpha = (g->ignoreParentGroups() ? 1.0f : alpha) * g->alpha();
    if (alpha <= 0) return; // nothing below shows
    out.setClip(clip);
    out.setTransform(rt.localToScreen());
    for (const Ref<Graphic>& ref : parts.graphics) {
        Graphic* gr = ref.get();
        if (!gr || !gr->enabled()) continue;
        if (!work) {
            gr->populate(out, rt, alpha);
            continue;
        }
        const Graphic::MeshKey key{gr->version(), atlasSize(), alpha, clip, rt.rect(), rt.localToScreen()};
        if (!(key == gr->m_meshKey)) {
            gr->m_mesh.clear();
            UiMeshBuilder own(gr->m_mesh);
            own.setClip(clip);
            own.setTransform(rt.localToScreen());
            gr->populate(own, rt, alpha);
            gr->m_meshKey = key;
            ++work->meshes;
        }
        out.append(gr->m_mesh, m_font.texture());
    }
    if (const RectMask* m = parts.mask.get(); m && m->enabled()) clip = intersect(clip, rt.screenBounds());
    for (Transform* t : rt.transform().children())
        if (RectTransform* child = RectTransform::of(t->gameObject())) draw(*child, out, alpha, clip, work);
}

// Pointer ------------------------------------------------------------------------------------

bool UiSystem::groupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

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
    if (const CanvasGroup* g = parts.group.get(); g && g->enabled())
        blocked = (g->ignoreParentGroups() ? false : blocked) || !g->blocksRaycasts();
    const bool inside = rt.containsScreenPoint(p);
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

void UiSystem::updateHover(PointerState& s, GameObject* target) {
    GameObject* old = s.enter.get();
    if (old == target) return;
    auto ancestorOrSelf = [](GameObject* a, GameObject* of) {
        return a && of && (a == of || of->transform().isChildOf(a->transform()));
    };
    auto up = [](GameObject* o) -> GameObject* {
        return o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
    };
    GameObject* common = old;
    while (common && !ancestorOrSelf(common, target))
        common = up(common);
    s.data.pointerEnter = target;
    for (GameObject* o = old; o && o != common; o = up(o))
        eachHandler<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(s.data); });
    s.enter = target;
    for (GameObject* o = target; o && o != common; o = up(o))
        eachHandler<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(s.data); });
}

void UiSystem::setFocusedInput(InputField* field) {
    InputField* old = m_focused.get();
    if (old == field) return;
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
    updateHover(s, target);

    GameObject *pressObj = nullptr, *clickObj = nullptr, *dragObj = nullptr;
    PointerDownHandler* down = handlerFor<PointerDownHandler>(target, &pressObj);
    handlerFor<PointerClickHandler>(target, &clickObj);
    handlerFor<DragHandler>(target, &dragObj);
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
    if (!s.data.dragging && s.dragCandidate && glm::length(pos - s.data.pressPosition) >= dragThreshold) {
        s.data.dragging = true;
        s.dragCandidate = false;
        s.click.reset(); // a drag is not a click
        if (auto* h = handlerFor<BeginDragHandler>(s.drag.get())) h->onBeginDrag(s.data);
    }
    if (s.data.dragging && s.drag)
        if (auto* h = handlerFor<DragHandler>(s.drag.get())) h->onDrag(s.data);
}

void UiSystem::pointerUp(int id, glm::vec2 pos) {
    PointerState& s = state(id);
    if (!s.down) return;
    if (pos != s.data.position) pointerMove(id, pos);
    // Handlers may destroy what the pointer is over; a handle notices.
    const Ref<GameObject> target = s.data.hit;
    if (auto* up = handlerFor<PointerUpHandler>(s.press.get())) up->onPointerUp(s.data);
    if (!s.data.dragging && s.click) {
        GameObject* clickNow = nullptr;
        auto* h = handlerFor<PointerClickHandler>(target.get(), &clickNow);
        if (h && clickNow == s.click.get()) {
            s.data.clickCount = 1;
            h->onPointerClick(s.data);
        }
    }
    if (s.data.dragging) {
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

void UiSystem::scroll(glm::vec2 pos, glm::vec2 delta) {
    PointerEventData e;
    e.position = pos;
    e.scrollDelta = delta;
    e.hit = raycast(pos);
    if (auto* h = handlerFor<ScrollHandler>(e.hit)) h->onScroll(e);
}

void UiSystem::textInput(std::string_view utf8) {
    if (InputField* f = m_focused.get()) f->insert(utf8);
}
void UiSystem::backspace() {
    if (InputField* f = m_focused.get()) f->deleteBack();
}
void UiSystem::submit() {
    if (m_focused) setFocusedInput(nullptr);
}

} // namespace engine
