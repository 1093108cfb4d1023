/*
 * Operates interface widgets by path and reads their state back. Most actions look the widget up,
 * bring the layout up to date, cast a ray at a screen point to see what the pointer would hit, and
 * only then send pointer events to the UiSystem under one fixed pointer id. Refusals go through
 * fail(), which stores the reason and returns false. The read methods leave the stored reason
 * alone and answer with a neutral value when the widget is missing.
 */
#include "engine/ui/UiDriver.h"

#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

namespace engine {

UiDriver::UiDriver(Engine& engine) : m_engine(engine), m_ui(UiSystem::of(engine)) {}

// Splits the path at the first slash: "Root/Panel/Button" looks for a canvas whose topmost object
// is "Root", then for "Panel/Button" below it. Several canvases can share a root name, so a failed
// lookup goes on to the next one. The engine's own lookup is the last resort.
GameObject* UiDriver::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Canvas* c : m_engine.findObjectsOfType<Canvas>(true)) {
        GameObject& root = c->transform().root()->gameObject();
        if (root.name() != first) continue;
        if (rest.empty()) return &root;
        if (Transform* t = root.transform().find(rest)) return &t->gameObject();
    }
    return m_engine.find(path);
}

bool UiDriver::fail(std::string message) {
    m_error = std::move(message);
    return false;
}

// The checks run from the most basic to the most specific, so the stored reason names the first
// obstacle. A null object is accepted and reported as not found, which lets callers pass the
// result of find() straight in. The point is written before the ray is cast, so it is meaningful
// only when this returns true.
bool UiDriver::reachable(GameObject* o, std::string_view path, glm::vec2& point) {
    if (!o) return fail(fmt::format("{}: not found", path));
    if (!o->activeInHierarchy()) return fail(fmt::format("{}: inactive", path));
    const RectTransform* rt = o->getComponent<RectTransform>();
    if (!rt) return fail(fmt::format("{}: not an interface element", path));
    // The centre and the ray both depend on current rectangles, so the layout is updated before
    // either is used.
    m_ui.updateLayout();
    point = rt->screenCenter();
    GameObject* hit = m_ui.raycast(point);
    // The tap must land on the widget or something inside it.
    if (!hit || !(hit == o || hit->transform().isChildOf(o->transform())))
        return fail(fmt::format("{}: blocked, the pointer lands on {}", path,
                                hit ? hit->name() : std::string("nothing")));
    if (const Selectable* s = o->getComponent<Selectable>(); s && !s->isInteractable())
        return fail(fmt::format("{}: not interactable", path));
    m_error.clear();
    return true;
}

void UiDriver::tap(glm::vec2 p) {
    m_ui.pointerDown(kPointerId, p);
    m_ui.pointerUp(kPointerId, p);
}

bool UiDriver::click(std::string_view path) {
    glm::vec2 p;
    if (!reachable(find(path), path, p)) return false;
    tap(p);
    return true;
}

bool UiDriver::toggle(std::string_view path) {
    GameObject* o = find(path);
    // A missing object passes this test on purpose: click() then reports it as not found.
    if (o && !o->getComponent<Toggle>()) return fail(fmt::format("{}: not a toggle", path));
    return click(path);
}

bool UiDriver::drag(std::string_view path, glm::vec2 delta, int steps) {
    glm::vec2 p;
    GameObject* o = find(path);
    // Called for its error message: reachable() fails for a null or inactive object, so this
    // returns false with the matching reason.
    if (!o || !o->activeInHierarchy()) return reachable(o, path, p);
    m_ui.updateLayout();
    p = o->getComponent<RectTransform>() ? o->getComponent<RectTransform>()->screenCenter() : glm::vec2(0);
    GameObject* hit = m_ui.raycast(p);
    if (!hit || !(hit == o || hit->transform().isChildOf(o->transform())))
        return fail(fmt::format("{}: blocked, the pointer lands on {}", path,
                                hit ? hit->name() : std::string("nothing")));
    // At least one step, which also keeps the division below away from zero.
    steps = std::max(1, steps);
    m_ui.pointerDown(kPointerId, p);
    // Moves along a straight line in equal parts. With delta (80, 0) and 8 steps the offsets are
    // 10, 20 and so on to 80, so the last move is already at the release point.
    for (int i = 1; i <= steps; ++i)
        m_ui.pointerMove(kPointerId, p + delta * (float(i) / float(steps)));
    m_ui.pointerUp(kPointerId, p + delta);
    m_error.clear();
    return true;
}

bool UiDriver::dragTo(std::string_view fromPath, std::string_view toPath, int steps) {
    GameObject* to = find(toPath);
    if (!to || !to->activeInHierarchy() || !to->getComponent<RectTransform>())
        return fail(fmt::format("{}: not found or inactive", toPath));
    GameObject* from = find(fromPath);
    if (!from || !from->getComponent<RectTransform>()) return fail(fmt::format("{}: not found", fromPath));
    // Both centres must come from the same up-to-date layout, because their difference becomes the
    // drag distance.
    m_ui.updateLayout();
    const glm::vec2 start = from->getComponent<RectTransform>()->screenCenter();
    const glm::vec2 end = to->getComponent<RectTransform>()->screenCenter();
    return drag(fromPath, end - start, steps);
}

bool UiDriver::scroll(std::string_view path, glm::vec2 wheel) {
    GameObject* o = find(path);
    if (!o || !o->activeInHierarchy() || !o->getComponent<RectTransform>())
        return fail(fmt::format("{}: not found or inactive", path));
    m_ui.updateLayout();
    m_ui.scroll(o->getComponent<RectTransform>()->screenCenter(), wheel);
    return true;
}

// Turns the fraction into a point on the track and taps there, so the value is set by the slider's
// own pointer handling. The centre is used only to check that the slider can be reached.
bool UiDriver::setSlider(std::string_view path, float fraction) {
    GameObject* o = find(path);
    Slider* s = o ? o->getComponent<Slider>() : nullptr;
    if (o && !s) return fail(fmt::format("{}: not a slider", path));
    glm::vec2 centre;
    if (!reachable(o, path, centre)) return false;
    RectTransform* area = o->getComponent<RectTransform>();
    // The track is the parent of the handle, or of the fill when there is no usable handle.
    // Without either, the slider's own rectangle serves.
    for (RectTransform* r : {s->handleRect(), s->fillRect()})
        if (r && r->transform().parent()) {
            area = r->transform().parent()->gameObject().getComponent<RectTransform>();
            break;
        }
    const UiRect rect = area->rect();
    const bool horizontal =
        s->direction() == Slider::Direction::LeftToRight || s->direction() == Slider::Direction::RightToLeft;
    const bool reversed =
        s->direction() == Slider::Direction::RightToLeft || s->direction() == Slider::Direction::TopToBottom;
    // Reversed directions count from the far end. For RightToLeft, fraction 0.25 gives f = 0.75;
    // on a track with min.x -100 and width 200 the tap lands at x = 50.
    const float f = reversed ? 1 - fraction : fraction;
    glm::vec2 local = rect.center();
    if (horizontal)
        local.x = rect.min.x + rect.size.x * f;
    else
        local.y = rect.min.y + rect.size.y * f;
    tap(area->localToScreenPoint(local));
    return true;
}

bool UiDriver::type(std::string_view path, std::string_view text) {
    GameObject* o = find(path);
    if (o && !o->getComponent<InputField>()) return fail(fmt::format("{}: not an input field", path));
    // The click gives the field the focus, so it must succeed before any text is sent: textInput()
    // takes no target.
    if (!click(path)) return false;
    m_ui.textInput(text);
    m_ui.submit();
    return true;
}

bool UiDriver::choose(std::string_view path, int option) {
    GameObject* o = find(path);
    Dropdown* d = o ? o->getComponent<Dropdown>() : nullptr;
    if (o && !d) return fail(fmt::format("{}: not a drop-down", path));
    if (!click(path)) return false;
    // The list is looked up only after the click, since opening the drop-down is what provides it.
    if (!d->list()) return fail(fmt::format("{}: the list did not open", path));
    // Options are found by object name, so option 2 is the object "Item 2" below the list. It has
    // to pass the same reachability check as any other widget before it is tapped.
    const std::string itemPath = fmt::format("Item {}", option);
    Transform* item = d->list()->transform().find(itemPath);
    if (!item) return fail(fmt::format("{}: no option {}", path, option));
    glm::vec2 p;
    if (!reachable(&item->gameObject(), itemPath, p)) return false;
    tap(p);
    return true;
}

// Returns the label's source string with its markup, not the characters as shown. A missing object
// or label gives an empty string, the same as an empty label.
std::string UiDriver::text(std::string_view path) const {
    GameObject* o = find(path);
    if (!o) return {};
    Text* t = o->getComponent<Text>();
    if (!t) t = o->getComponentInChildren<Text>(true);
    return t ? t->text() : std::string();
}

std::string UiDriver::spriteName(std::string_view path) const {
    GameObject* o = find(path);
    UiImage* i = o ? o->getComponent<UiImage>() : nullptr;
    return (i && i->sprite()) ? i->sprite()->name : std::string();
}

// -1 means that there is no such object or that it has no image.
float UiDriver::fill(std::string_view path) const {
    GameObject* o = find(path);
    UiImage* i = o ? o->getComponent<UiImage>() : nullptr;
    return i ? i->fillAmount() : -1.0f;
}

bool UiDriver::active(std::string_view path) const {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

// False also covers a missing object and one without a Selectable, so a wrong path reads like a
// disabled control.
bool UiDriver::interactable(std::string_view path) const {
    GameObject* o = find(path);
    const Selectable* s = o ? o->getComponent<Selectable>() : nullptr;
    return s && s->isInteractable();
}

bool UiDriver::isOn(std::string_view path) const {
    GameObject* o = find(path);
    const Toggle* t = o ? o->getComponent<Toggle>() : nullptr;
    return t && t->isOn();
}

float UiDriver::sliderValue(std::string_view path) const {
    GameObject* o = find(path);
    const Slider* s = o ? o->getComponent<Slider>() : nullptr;
    return s ? s->value() : -1.0f;
}

// Updates the layout first, so a widget moved or resized since the last update reports its current
// place. A missing widget gives (0, 0), which is also a valid screen point.
glm::vec2 UiDriver::position(std::string_view path) const {
    GameObject* o = find(path);
    const RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt) return glm::vec2(0);
    m_ui.updateLayout();
    return rt->screenCenter();
}

} // namespace engine
