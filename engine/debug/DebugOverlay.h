#pragma once

#include "engine/app/EngineSystem.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;
union SDL_Event;

namespace engine {

class Window;

/// Immediate-mode panels over the game for debug builds: a frame-time readout and any panels
/// the game adds (cheats, state dumps). Panels are built after the frame's updates and drawn by
/// draw(), which the window calls just before showing the frame, so screenshots leave them out.
/// Without a window it builds the panels and draws nothing (headless runs and tests). F3 shows
/// and hides it.
class DebugOverlay : public EngineSystem {
public:
    /// With a window, its GL context must be current.
    explicit DebugOverlay(Window* window = nullptr);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    /// The panel's contents are made by the callback with ImGui calls, every frame it is shown.
    int addPanel(std::string title, std::function<void()> build);
    void removePanel(int id);
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }

    /// Window events (the window system hands them over).
    void handleEvent(const SDL_Event& e);
    /// The overlay is using the mouse or keyboard this frame; the game should ignore them.
    bool wantsMouse() const { return m_wantsMouse; }
    bool wantsKeyboard() const { return m_wantsKeyboard; }

    void lateFrame(Engine& engine) override;
    void draw();

    /// Milliseconds of the last frames, oldest first.
    std::vector<float> frameTimes() const;

private:
    struct Panel {
        int id;
        std::string title;
        std::function<void()> build;
    };
    Window* m_window;
    ImGuiContext* m_context = nullptr;
    std::vector<std::shared_ptr<const Panel>> m_panels;
    int m_nextId = 1;
    bool m_visible = true;
    bool m_wantsMouse = false;
    bool m_wantsKeyboard = false;
    bool m_built = false;
    std::array<float, 120> m_frameMs{};
    std::size_t m_frameIndex = 0;
    std::size_t m_frameCount = 0;
};

} // namespace engine
