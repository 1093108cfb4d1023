/*
 * Turns presses, drags and lifts on the stick area into the state of a VirtualJoystick, and draws
 * its base and knob from it. A press gets the stick, shows the base under the pointer and centres
 * the stick there; drags then move it. A lift only schedules Release(), which a new press cancels.
 * The count s_held is shared by all panels and changes only together with isShow, so Held() stays
 * balanced whichever event lets the stick go.
 */
#include "hud/PanelJoystick.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {
const engine::RectTransform* parentRect(const engine::RectTransform& child) {
    const engine::Transform* up = child.gameObject().transform().parent();
    return up ? up->gameObject().getComponent<engine::RectTransform>() : nullptr;
}

/// Screen pixels per interface unit inside an element.
float pixelsPerUnit(const engine::RectTransform& rect) {
    // Column 0 is where the matrix sends the unit x vector, so its length is the horizontal scale.
    return glm::length(glm::vec3(rect.localToScreen()[0]));
}

/// The anchored position that puts a child's pivot on a screen point.
glm::vec2 anchoredAt(const engine::RectTransform& child, glm::vec2 screen) {
    const engine::RectTransform* parent = parentRect(child);
    if (!parent) return screen;
    const glm::vec4 local = glm::inverse(parent->localToScreen()) * glm::vec4(screen, 0, 1);
    const engine::UiRect& r = parent->rect();
    // Anchored positions count from the anchor point, so that point is subtracted: a parent rect
    // from (-100, -50) of size (200, 100) with anchor (0.5, 0.5) has it at (0, 0).
    return glm::vec2(local) - (r.min + r.size * child.anchorMin());
}
} // namespace

PanelJoystick::PanelJoystick() = default;
PanelJoystick::~PanelJoystick() = default;

bool PanelJoystick::Held() {
    return s_held > 0;
}

void PanelJoystick::Awake() {
    if (engine::RectTransform* base = basejoystick.get()) base->gameObject().setActive(false);
}

void PanelJoystick::OnDestroy() {
    Release();
    m_stick.reset();
}

void PanelJoystick::OnDisable() {
    Release();
}

void PanelJoystick::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Release();
}

engine::VirtualJoystick* PanelJoystick::stick() {
    engine::Input* input = engine().system<engine::Input>();
    engine::RectTransform* base = basejoystick.get();
    const engine::RectTransform* area = base ? parentRect(*base) : nullptr;
    if (!input || !area) return nullptr;
    // The knob reaches the base's rim, on screen as the interface is scaled; a stick in use
    // keeps its reach.
    const float range = 0.5f * base->sizeDelta().x * pixelsPerUnit(*area);
    // A base 200 units wide at 1.5 pixels per unit reaches 150 pixels. Differences up to half a
    // pixel do not rebuild the stick.
    if (!m_stick || (!isShow && std::abs(m_stick->range() - range) > 0.5f))
        m_stick = std::make_unique<engine::VirtualJoystick>(*input, range);
    return m_stick.get();
}

void PanelJoystick::onPointerDown(engine::PointerEventData& e) {
    // A press before the delayed release finds isShow still true, so the base and centre stay put
    // and s_held is not raised twice.
    cancelInvoke(m_release);
    engine::VirtualJoystick* s = stick();
    if (!s) return;
    if (!isShow) {
        isShow = true;
        ++s_held;
        // The reference needs no check here: stick() returns null without a base.
        engine::RectTransform& base = *basejoystick;
        base.gameObject().setActive(true);
        base.setAnchoredPosition(anchoredAt(base, e.position));
        s->setCenter(e.position);
    }
    s->pointerDown(e.position);
    placeKnob();
}

void PanelJoystick::onDrag(engine::PointerEventData& e) {
    if (!isShow || !m_stick) return;
    m_stick->drag(e.position);
    placeKnob();
}

void PanelJoystick::onPointerUp(engine::PointerEventData&) {
    cancelInvoke(m_release);
    m_release = invoke([this] { Release(); }, kReleaseDelay);
}

void PanelJoystick::Release() {
    cancelInvoke(m_release);
    if (m_stick) m_stick->release();
    // Later calls for the same press stop here, so s_held drops once per press.
    if (!isShow) return;
    isShow = false;
    --s_held;
    placeKnob();
    if (engine::RectTransform* base = basejoystick.get()) base->gameObject().setActive(false);
}

glm::vec2 PanelJoystick::value() const {
    return m_stick ? m_stick->value() : glm::vec2(0);
}

void PanelJoystick::placeKnob() {
    engine::RectTransform* k = knob.get();
    engine::RectTransform* base = basejoystick.get();
    const engine::RectTransform* area = base ? parentRect(*base) : nullptr;
    if (!k || !area || !m_stick) return;
    // The knob sits around the base's centre, in the base's units.
    k->setAnchoredPosition(m_stick->knobOffset() / pixelsPerUnit(*area));
}
