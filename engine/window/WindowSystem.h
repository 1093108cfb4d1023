#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/window/Window.h"

#include <functional>
#include <memory>
#include <vector>

union SDL_Event;

namespace engine {

/// Runs the window's side of each frame: drains the event queue (handing every event to the
/// listeners, such as input and the debug overlay), follows resizes, focus and the full-screen
/// keys (F11, Alt+Enter), and notes when the player closes the window. Install it before the
/// systems that read its events. The window is not owned: it must outlive the engine, whose
/// GL resources go before it.
class WindowSystem : public EngineSystem {
public:
    explicit WindowSystem(Window& window) : m_window(window) {}

    Window& window() { return m_window; }
    bool closeRequested() const { return m_closeRequested; }
    void addEventListener(std::function<void(const SDL_Event&)> listener);

    void beginFrame(Engine& engine) override;

private:
    Window& m_window;
    std::vector<std::function<void(const SDL_Event&)>> m_listeners;
    bool m_closeRequested = false;
};

} // namespace engine
