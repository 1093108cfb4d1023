/*
 * Translates SDL events, one at a time, into writes on the InputState that Input takes in at the
 * next frame. Three lookup functions turn SDL codes into engine enums and return None or Count for
 * codes the engine has no name for, which the handler then drops. Positions are flipped from SDL's
 * y-down to y-up pixels on the way. Events between two frames add up in the same state, so their
 * order of arrival matters. The open controller handles are owned here, and their list decides
 * whether a gamepad counts as connected.
 */
#include "engine/input/SdlInputFeeder.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Letters, 1 to 9 and F1 to F12 run in the same order in both enums, so an offset is enough:
// SDL_SCANCODE_C is two past A and gives Key::A + 2, which is Key::C. SDL places 0 after 9 while
// Key places Alpha0 before Alpha1, so 0 needs its own case.
Key keyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    case SDL_SCANCODE_0:
        return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Quote;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_GRAVE:
        return Key::BackQuote;
    default:
        return Key::None;
    }
}

// Buttons beyond the three named ones, such as side buttons, give Count. That value is one past
// the end of the button array, so callers must test for it before indexing.
MouseButton mouseOf(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return MouseButton::Count;
    }
}

// As with the mouse, Count means no match and must not be used as an index.
GamepadButton padButtonOf(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    default:
        return GamepadButton::Count;
    }
}

} // namespace

// Both references are kept, so the input and the window must outlive the feeder. SDL sends
// SDL_TEXTINPUT events only while text input is started.
SdlInputFeeder::SdlInputFeeder(Input& input, const Window& window) : m_input(input), m_window(window) {
    SDL_StartTextInput();
}

// Handles still open at the end are closed here; those unplugged earlier were closed and taken off
// the list at removal, so none is closed twice.
SdlInputFeeder::~SdlInputFeeder() {
    for (auto* c : m_controllers)
        SDL_GameControllerClose(c);
}

// Derives the flag from the list instead of toggling it, so with two controllers open, unplugging
// one leaves it true.
void SdlInputFeeder::refreshGamepad() {
    m_input.next().gamepad.connected = !m_controllers.empty();
}

// Events of other types fall through to the default and change nothing.
void SdlInputFeeder::handle(const SDL_Event& e) {
    InputState& s = m_input.next();
    // Window points (y down) to drawable pixels from the bottom left.
    auto toScreen = [&](int x, int y) {
        // The sizes start at 1 and are held to at least 1, so the division below is never by zero.
        // With a window of 800x600 points, a drawable of 1600x1200 and a screen height of 1200,
        // the point (100, 50) is scaled by 2 and becomes (200, 1100).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(m_window.handle(), &ww, &wh);
        glm::vec2 scale = glm::vec2(m_window.drawableSize()) / glm::vec2(std::max(ww, 1), std::max(wh, 1));
        return glm::vec2(float(x) * scale.x, float(Screen::height()) - float(y) * scale.y);
    };
    switch (e.type) {
    case SDL_KEYDOWN:
        // Auto-repeat events are skipped: press() would set the pressed latch again on each one
        // while the key is merely held.
        if (Key k = keyOf(e.key.keysym.scancode); k != Key::None && !e.key.repeat) s.key(k).press();
        break;
    case SDL_KEYUP:
        // Release clears only held and leaves pressed set, so a tap that starts and ends between
        // two frames is still seen.
        if (Key k = keyOf(e.key.keysym.scancode); k != Key::None) s.key(k).release();
        break;
    case SDL_TEXTINPUT:
        // Appended, since several text events can arrive before one frame.
        s.text += e.text.text;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) s.mousePosition = toScreen(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) {
            // The position is taken from the button event too, so a click lands where it happened
            // even if no motion event came before it.
            s.mousePosition = toScreen(e.button.x, e.button.y);
            if (MouseButton b = mouseOf(e.button.button); b != MouseButton::Count) {
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    s.mouse(b).press();
                else
                    s.mouse(b).release();
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        // Wheel steps are summed, so several events within one frame all count.
        if (e.wheel.which != SDL_TOUCH_MOUSEID) s.scroll += glm::vec2(float(e.wheel.x), float(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives touch positions as fractions of the window, 0 to 1 with y down. On an 800x600
        // screen, (0.25, 0.25) becomes (200, 450).
        glm::vec2 at(e.tfinger.x * float(Screen::width()), (1 - e.tfinger.y) * float(Screen::height()));
        // Finger ids are 64-bit and arbitrary; keep them apart from the mouse's finger.
        int id = int(e.tfinger.fingerId & 0x3fffffff) + 1;
        // The mask keeps the low 30 bits and the added 1 makes the smallest id 1, so no real
        // finger gets kMouseFingerId, which is 0, and the largest still fits an int.
        if (e.type == SDL_FINGERDOWN)
            s.touchDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
            s.touchMove(id, at);
        else
            s.touchUp(id);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is an instance id.
        // That is why removal looks the handle up by its joystick's instance id.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            m_controllers.push_back(c);
            Log::info("game controller connected: {}", SDL_GameControllerName(c));
        }
        refreshGamepad();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                // Erasing invalidates the iterator, so the loop must stop right after it.
                m_controllers.erase(it);
                break;
            }
        refreshGamepad();
        // An unplugged controller sends no further events to undo its last state, so once none is
        // left the whole state is reset; otherwise a held button or tilted stick would stay that
        // way.
        if (m_controllers.empty()) s.gamepad = {};
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // SDL axis values run from -32768 to 32767. Dividing the lowest gives slightly less than
        // -1, which the clamp brings back to -1.
        float v = float(e.caxis.value) / 32767.0f;
        v = std::clamp(v, -1.0f, 1.0f);
        auto& axes = s.gamepad.axes;
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            axes[std::size_t(GamepadAxis::LeftX)] = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL counts a stick pushed down as positive while GamepadState has +Y up, so a raw
            // 32767 is stored as -1. The right stick is flipped likewise.
            axes[std::size_t(GamepadAxis::LeftY)] = -v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            axes[std::size_t(GamepadAxis::RightX)] = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            axes[std::size_t(GamepadAxis::RightY)] = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // SDL reports triggers from 0 to 32767, so the division alone yields 0..1.
            axes[std::size_t(GamepadAxis::LeftTrigger)] = v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            axes[std::size_t(GamepadAxis::RightTrigger)] = v;
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // The event's controller is not looked at: all open controllers write to the one shared
        // GamepadState.
        if (GamepadButton b = padButtonOf(e.cbutton.button); b != GamepadButton::Count) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                s.pad(b).press();
            else
                s.pad(b).release();
        }
        break;
    default:
        break;
    }
}

} // namespace engine
