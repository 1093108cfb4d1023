#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;
class UiSystem;

/// Drives an interface the way a finger would, for tests and tools: finds widgets by path
/// ("Root/Panel/Button", inactive ones too) and taps, drags and scrolls them through the same
/// pointer dispatch the player's input takes. An action that the player could not do (inactive
/// target, a control that cannot be used, something else on top or a canvas group letting the
/// pointer through) is refused: false, with the reason in lastError().
class UiDriver {
public:
    explicit UiDriver(Engine& engine);

    GameObject* find(std::string_view path) const;

    bool click(std::string_view path);
    /// A click on a toggle; refused for anything else.
    bool toggle(std::string_view path);
    /// Presses on the widget's centre, moves by delta pixels in steps and releases.
    bool drag(std::string_view path, glm::vec2 delta, int steps = 8);
    /// Presses on one widget, moves to another's centre and releases there (drag and drop).
    bool dragTo(std::string_view fromPath, std::string_view toPath, int steps = 8);
    /// The mouse wheel over the widget.
    bool scroll(std::string_view path, glm::vec2 wheel);
    /// Taps a slider at the point for that fraction of its track.
    bool setSlider(std::string_view path, float fraction);
    /// Focuses an input field by tapping it, types the text and submits.
    bool type(std::string_view path, std::string_view text);
    /// Opens a drop-down and taps the option.
    bool choose(std::string_view path, int option);

    // Reads ----------------------------------------------------------------------------------
    /// The label on the object, or the first one below it.
    std::string text(std::string_view path) const;
    std::string spriteName(std::string_view path) const;
    float fill(std::string_view path) const;
    bool active(std::string_view path) const;
    bool interactable(std::string_view path) const;
    bool isOn(std::string_view path) const;
    float sliderValue(std::string_view path) const;
    /// Centre of the widget in screen pixels.
    glm::vec2 position(std::string_view path) const;

    const std::string& lastError() const { return m_error; }
    static constexpr int kPointerId = 90;

private:
    /// Checks that a tap at the widget's centre reaches it; the point on success.
    bool reachable(GameObject* o, std::string_view path, glm::vec2& point);
    bool fail(std::string message);
    void tap(glm::vec2 p);

    Engine& m_engine;
    UiSystem& m_ui;
    std::string m_error;
};

} // namespace engine
