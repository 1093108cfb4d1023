/*
 * Enums whose values serve as indexes into the fixed device arrays. Each enum ends in Count, which
 * sizes its array and doubles as the "no such control" value for mouse and gamepad.
 */
#pragma once

#include <cstddef>

namespace engine {

/// Keyboard keys by position (a US layout names them).
enum class Key {
    // Value 0 means no key; it still owns a slot in the key arrays, so indexing with it stays in
    // range.
    None,
    // A to Z, Alpha1 to Alpha9 and F1 to F12 must stay unbroken and in order: keyOf in the SDL
    // feeder reaches them by adding an offset.
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Quote,
    Comma,
    Period,
    Slash,
    Backslash,
    BackQuote,
    Count
};

constexpr std::size_t kKeyCount = std::size_t(Key::Count);

enum class MouseButton { Left, Right, Middle, Count };
constexpr std::size_t kMouseButtonCount = std::size_t(MouseButton::Count);

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr std::size_t kGamepadAxisCount = std::size_t(GamepadAxis::Count);

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
constexpr std::size_t kGamepadButtonCount = std::size_t(GamepadButton::Count);

} // namespace engine
