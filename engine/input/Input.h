#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/input/InputState.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualAxis.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the game reads about the player's hands this frame: keys, mouse, touches (the mouse
/// stands in for one finger), gamepad, and axes and buttons by name. Device axes and virtual
/// axes (on-screen controls) share names; of the two, the one pushed further wins, so a key and
/// a stick held together do not add up to more than full.
///
/// Default axes: "Horizontal" (A/D, arrows, left stick), "Vertical" (S/W, arrows, left stick),
/// "Mouse X" / "Mouse Y" (mouse motion, 0.1 per pixel), "Mouse ScrollWheel" (0.1 per step).
/// Default buttons: "Jump" (Space, pad A), "Fire1" (left mouse, left Ctrl), "Submit" (Return,
/// pad A), "Cancel" (Escape, pad B). Axis values are not smoothed.
class Input : public EngineSystem {
public:
    Input();

    /// The device state the next frame takes in. Feeders and tests write here.
    InputState& next() { return m_next; }
    /// Takes in the next state: edges, touch phases, deltas. The engine calls it at frame start.
    void beginFrame(Engine&) override { advance(); }
    void advance();

    bool getKey(Key k) const { return m_keys[std::size_t(k)]; }
    bool getKeyDown(Key k) const { return m_keys[std::size_t(k)] && !m_prevKeys[std::size_t(k)]; }
    bool getKeyUp(Key k) const { return !m_keys[std::size_t(k)] && m_prevKeys[std::size_t(k)]; }
    bool anyKey() const;
    bool getMouseButton(MouseButton b) const { return m_mouse[std::size_t(b)]; }
    bool getMouseButtonDown(MouseButton b) const {
        return m_mouse[std::size_t(b)] && !m_prevMouse[std::size_t(b)];
    }
    bool getMouseButtonUp(MouseButton b) const {
        return !m_mouse[std::size_t(b)] && m_prevMouse[std::size_t(b)];
    }
    glm::vec2 mousePosition() const { return m_mousePosition; }
    glm::vec2 mouseDelta() const { return m_mouseDelta; }
    glm::vec2 mouseScrollDelta() const { return m_scroll; }
    /// UTF-8 typed this frame.
    const std::string& inputString() const { return m_text; }

    int touchCount() const { return int(m_touches.size()); }
    const Touch& getTouch(int index) const { return m_touches.at(std::size_t(index)); }
    const std::vector<Touch>& touches() const { return m_touches; }

    bool gamepadConnected() const { return m_pad.connected; }
    float gamepadAxis(GamepadAxis a) const { return m_pad.axes[std::size_t(a)]; }
    bool gamepadButton(GamepadButton b) const { return m_padButtons[std::size_t(b)]; }
    bool gamepadButtonDown(GamepadButton b) const {
        return m_padButtons[std::size_t(b)] && !m_prevPadButtons[std::size_t(b)];
    }

    /// The named axis; 0 for a name nothing defines.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const { return getAxis(name); }
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    /// Registers an on-screen axis under a name; a name already registered gives the same axis.
    std::shared_ptr<VirtualAxis> registerVirtualAxis(const std::string& name);
    void unregisterVirtualAxis(std::string_view name);
    bool virtualAxisExists(std::string_view name) const;

    /// Sticks closer to centre than this read as 0.
    static constexpr float kStickDeadZone = 0.19f;

private:
    struct AxisBinding {
        Key negative = Key::None, positive = Key::None, altNegative = Key::None, altPositive = Key::None;
        GamepadAxis pad = GamepadAxis::Count;
        int mouse = -1; ///< 0 x motion, 1 y motion, 2 wheel
        float scale = 1;
    };
    struct ButtonBinding {
        Key key = Key::None, altKey = Key::None;
        MouseButton mouse = MouseButton::Count;
        GamepadButton pad = GamepadButton::Count;
    };
    bool buttonHeld(const ButtonBinding& b, bool previous) const;

    InputState m_next;
    std::array<bool, kKeyCount> m_keys{}, m_prevKeys{};
    std::array<bool, kMouseButtonCount> m_mouse{}, m_prevMouse{};
    std::array<bool, kGamepadButtonCount> m_padButtons{}, m_prevPadButtons{};
    GamepadState m_pad;
    glm::vec2 m_mousePosition{0}, m_mouseDelta{0}, m_scroll{0};
    bool m_firstFrame = true;
    std::string m_text;
    std::vector<Touch> m_touches, m_prevTouches;
    std::map<std::string, AxisBinding, std::less<>> m_axes;
    std::map<std::string, ButtonBinding, std::less<>> m_buttons;
    std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> m_virtualAxes;
};

} // namespace engine
