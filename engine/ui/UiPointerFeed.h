#pragma once

#include "engine/app/EngineSystem.h"

namespace engine {

class Input;
class UiSystem;

/// Hands the frame's fingers and mouse wheel from the input system to the interface, so screens
/// are pressed, dragged and scrolled by the same dispatch the tests drive. Install it after Input.
class UiPointerFeed final : public EngineSystem {
public:
    UiPointerFeed(Input& input, UiSystem& ui) : m_input(input), m_ui(ui) {}
    void beginFrame(Engine&) override;

private:
    Input& m_input;
    UiSystem& m_ui;
};

} // namespace engine
