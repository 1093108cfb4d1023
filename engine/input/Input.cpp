/*
 * Turns the device state gathered in m_next into one fixed frame of keys, buttons, axes and
 * touches. advance keeps the old frame as the previous one, takes over the new state and clears
 * what may count only once. The queries read these frames and not m_next, so answers stay the same
 * until the next advance, and the down and up tests compare two frames. Names are looked up in the
 * tables filled by the constructor and among the registered virtual axes.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

Input::Input() {
    m_axes["Horizontal"] = {Key::A, Key::D, Key::LeftArrow, Key::RightArrow, GamepadAxis::LeftX, -1, 1};
    m_axes["Vertical"] = {Key::S, Key::W, Key::DownArrow, Key::UpArrow, GamepadAxis::LeftY, -1, 1};
    // In the mouse axes 0, 1 and 2 select mouse x, mouse y and the wheel in getAxis, and the last
    // number scales them: a move of 30 at 0.1 gives 3.
    m_axes["Mouse X"] = {Key::None, Key::None, Key::None, Key::None, GamepadAxis::Count, 0, 0.1f};
    m_axes["Mouse Y"] = {Key::None, Key::None, Key::None, Key::None, GamepadAxis::Count, 1, 0.1f};
    m_axes["Mouse ScrollWheel"] = {Key::None, Key::None, Key::None, Key::None, GamepadAxis::Count, 2, 0.1f};
    // Key::None and the Count values mean that nothing of that kind is bound; buttonHeld tests for
    // them before it indexes an array.
    m_buttons["Jump"] = {Key::Space, Key::None, MouseButton::Count, GamepadButton::A};
    m_buttons["Fire1"] = {Key::LeftControl, Key::None, MouseButton::Left, GamepadButton::Count};
    m_buttons["Submit"] = {Key::Return, Key::None, MouseButton::Count, GamepadButton::A};
    m_buttons["Cancel"] = {Key::Escape, Key::None, MouseButton::Count, GamepadButton::B};
}

void Input::advance() {
    // Must come before the loops below, which overwrite the current state.
    m_prevKeys = m_keys;
    m_prevMouse = m_mouse;
    m_prevPadButtons = m_padButtons;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // pressed catches a key that went down and up between two frames: it reads as held for
        // this frame and as released in the next.
        m_keys[i] = m_next.keys[i].held || m_next.keys[i].pressed;
        m_next.keys[i].pressed = false;
    }
    for (std::size_t i = 0; i < kMouseButtonCount; ++i) {
        m_mouse[i] = m_next.mouseButtons[i].held || m_next.mouseButtons[i].pressed;
        m_next.mouseButtons[i].pressed = false;
    }
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        m_padButtons[i] = m_next.gamepad.buttons[i].held || m_next.gamepad.buttons[i].pressed;
        m_next.gamepad.buttons[i].pressed = false;
    }
    m_pad = m_next.gamepad;
    // The first frame has no earlier position to compare with, so it reports no movement. The
    // difference must be taken before m_mousePosition is replaced.
    m_mouseDelta = m_firstFrame ? glm::vec2(0) : m_next.mousePosition - m_mousePosition;
    m_mousePosition = m_next.mousePosition;
    m_firstFrame = false;
    m_scroll = m_next.scroll;
    m_next.scroll = glm::vec2(0);
    // The swap hands over the text without copying it; the old text that lands in m_next is then
    // cleared.
    m_text.swap(m_next.text);
    m_next.text.clear();

    // Touches: a finger lifted since the last frame ends now if it was seen, or begins now and
    // ends next frame if it came and went between two frames.
    m_prevTouches.swap(m_touches);
    m_touches.clear();
    // Ended and canceled touches do not count, so a finger id used again begins a new touch.
    auto previous = [&](int id) -> const Touch* {
        for (const Touch& t : m_prevTouches)
            if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                return &t;
        return nullptr;
    };
    bool realFingers = false;
    for (const Finger& f : m_next.fingers) {
        const Touch* p = previous(f.id);
        // Left out here so that the last loop finds it missing and ends it.
        if (f.lifted && p) continue;
        realFingers = true;
        Touch t{f.id, f.position, glm::vec2(0), TouchPhase::Began};
        if (p) {
            t.deltaPosition = f.position - p->position;
            t.phase = t.deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        m_touches.push_back(t);
    }
    // A lifted finger goes once an earlier frame has shown it. A quick tap is thus kept after its
    // Began frame, skipped and erased in the next one, and ended there.
    std::erase_if(m_next.fingers, [&](const Finger& f) { return f.lifted && previous(f.id); });
    // The mouse is a finger only while no real one is down.
    if (!realFingers && m_mouse[0]) {
        const Touch* p = previous(kMouseFingerId);
        Touch t{kMouseFingerId, m_mousePosition, glm::vec2(0), TouchPhase::Began};
        if (p) {
            t.deltaPosition = m_mousePosition - p->position;
            t.phase = t.deltaPosition == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        m_touches.push_back(t);
    }
    // A touch that was down last frame and has no entry now gets one Ended entry, and the next
    // frame drops it.
    for (const Touch& p : m_prevTouches) {
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
        bool still = std::any_of(m_touches.begin(), m_touches.end(),
                                 [&](const Touch& t) { return t.fingerId == p.fingerId; });
        if (!still) {
            // A released mouse ends where it is now. If a real finger took over, the mouse touch
            // ends at its last place with no movement.
            glm::vec2 at = p.fingerId == kMouseFingerId && !realFingers ? m_mousePosition : p.position;
            m_touches.push_back({p.fingerId, at, at - p.position, TouchPhase::Ended});
        }
    }
}

bool Input::anyKey() const {
    return std::any_of(m_keys.begin(), m_keys.end(), [](bool b) { return b; }) ||
           std::any_of(m_mouse.begin(), m_mouse.end(), [](bool b) { return b; });
}

// The strongest source wins. Opposite keys cancel to 0, and the stick counts beyond its dead zone
// when it exceeds the keys: with a positive key held, a stick at -0.6 is ignored, but with both
// directions held it gives -0.6 if that is outside the dead zone. A mouse binding replaces both.
float Input::getAxis(std::string_view name) const {
    float device = 0;
    if (auto it = m_axes.find(name); it != m_axes.end()) {
        const AxisBinding& b = it->second;
        auto held = [&](Key k) { return k != Key::None && getKey(k); };
        if (held(b.positive) || held(b.altPositive)) device += 1;
        if (held(b.negative) || held(b.altNegative)) device -= 1;
        if (b.pad != GamepadAxis::Count && m_pad.connected) {
            float v = m_pad.axes[std::size_t(b.pad)];
            if (std::abs(v) > kStickDeadZone && std::abs(v) > std::abs(device)) device = v;
        }
        if (b.mouse == 0)
            device = m_mouseDelta.x * b.scale;
        else if (b.mouse == 1)
            device = m_mouseDelta.y * b.scale;
        else if (b.mouse == 2)
            device = m_scroll.y * b.scale;
    }
    // A virtual axis works even without a binding of that name; on a tie in size the device value
    // is returned.
    if (auto v = m_virtualAxes.find(name); v != m_virtualAxes.end())
        if (std::abs(v->second->value()) > std::abs(device)) return v->second->value();
    return device;
}

// previous selects last frame's state, so the down and up tests apply the same rules to both
// frames.
bool Input::buttonHeld(const ButtonBinding& b, bool previous) const {
    auto key = [&](Key k) {
        return k != Key::None && (previous ? m_prevKeys[std::size_t(k)] : m_keys[std::size_t(k)]);
    };
    bool mouse = b.mouse != MouseButton::Count &&
                 (previous ? m_prevMouse[std::size_t(b.mouse)] : m_mouse[std::size_t(b.mouse)]);
    bool pad = b.pad != GamepadButton::Count &&
               (previous ? m_prevPadButtons[std::size_t(b.pad)] : m_padButtons[std::size_t(b.pad)]);
    return key(b.key) || key(b.altKey) || mouse || pad;
}

bool Input::getButton(std::string_view name) const {
    auto it = m_buttons.find(name);
    return it != m_buttons.end() && buttonHeld(it->second, false);
}

bool Input::getButtonDown(std::string_view name) const {
    auto it = m_buttons.find(name);
    // The binding is judged as a whole: pressing a second bound key while the first is held is not
    // another press.
    return it != m_buttons.end() && buttonHeld(it->second, false) && !buttonHeld(it->second, true);
}

bool Input::getButtonUp(std::string_view name) const {
    auto it = m_buttons.find(name);
    return it != m_buttons.end() && !buttonHeld(it->second, false) && buttonHeld(it->second, true);
}

std::shared_ptr<VirtualAxis> Input::registerVirtualAxis(const std::string& name) {
    auto& slot = m_virtualAxes[name];
    // A name already registered returns the same axis, so its holders share one value.
    if (!slot) slot = std::make_shared<VirtualAxis>(name);
    return slot;
}

void Input::unregisterVirtualAxis(std::string_view name) {
    // Holders of the pointer keep their axis alive, but getAxis no longer sees it.
    if (auto it = m_virtualAxes.find(name); it != m_virtualAxes.end()) m_virtualAxes.erase(it);
}

bool Input::virtualAxisExists(std::string_view name) const {
    return m_virtualAxes.find(name) != m_virtualAxes.end();
}

} // namespace engine
