#pragma once

#include "engine/input/Key.h"

#include <glm/glm.hpp>

#include <array>
#include <bitset>
#include <string>
#include <vector>

namespace engine {

/// A button as the devices report it between two frames: held now, and whether it went down at
/// some point since the last frame (so a press and release inside one frame still counts).
struct ButtonLatch {
    bool held = false;
    bool pressed = false;
    void press() { held = pressed = true; }
    void release() { held = false; }
};

/// One finger on a touch screen, in screen pixels from the bottom left.
struct Finger {
    int id = 0;
    glm::vec2 position{0};
    bool lifted = false; ///< let go since the last frame
};

struct GamepadState {
    bool connected = false;
    std::array<float, kGamepadAxisCount> axes{}; ///< sticks -1..1 with +Y up; triggers 0..1
    std::array<ButtonLatch, kGamepadButtonCount> buttons{};
};

/// The raw device state the next frame will read. The window's event feeder writes it; tests
/// write it directly.
struct InputState {
    std::array<ButtonLatch, kKeyCount> keys{};
    std::array<ButtonLatch, kMouseButtonCount> mouseButtons{};
    glm::vec2 mousePosition{0}; ///< screen pixels from the bottom left
    glm::vec2 scroll{0};        ///< wheel steps since the last frame
    std::vector<Finger> fingers;
    GamepadState gamepad;
    std::string text; ///< UTF-8 typed since the last frame

    ButtonLatch& key(Key k) { return keys[std::size_t(k)]; }
    ButtonLatch& mouse(MouseButton b) { return mouseButtons[std::size_t(b)]; }
    ButtonLatch& pad(GamepadButton b) { return gamepad.buttons[std::size_t(b)]; }
    Finger* finger(int id) {
        for (auto& f : fingers)
            if (f.id == id) return &f;
        return nullptr;
    }
    void touchDown(int id, glm::vec2 at) {
        if (Finger* f = finger(id))
            *f = {id, at, false};
        else
            fingers.push_back({id, at, false});
    }
    void touchMove(int id, glm::vec2 at) {
        if (Finger* f = finger(id)) f->position = at;
    }
    void touchUp(int id) {
        if (Finger* f = finger(id)) f->lifted = true;
    }
};

} // namespace engine
