#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;
union SDL_Event;

namespace engine {

class Engine;
class Window;

/// How a debug label's text looks.
struct DebugTextStyle {
    int fontSize = 13; ///< pixels
    glm::vec4 colour{1};
    TextAnchor alignment = TextAnchor::UpperLeft; ///< within the label's rectangle
};

/// One text label of the debug layer, placed in screen pixels from the top left.
struct DebugLabel {
    glm::vec4 rect{0}; ///< x, y, width, height
    std::string text;
    DebugTextStyle style;
};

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
    /// Label passes run every frame the overlay is shown, after the panels; each adds the labels
    /// it draws this frame, over everything else.
    int addLabelPass(std::function<void(std::vector<DebugLabel>&)> pass);
    void removeLabelPass(int id);
    /// The labels of the last frame built, in drawing order.
    const std::vector<DebugLabel>& labels() const { return m_labels; }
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
    struct LabelPass {
        int id;
        std::function<void(std::vector<DebugLabel>&)> pass;
    };
    friend class DebugLabelHook;
    void drawLabels();
    std::shared_ptr<int> m_life = std::make_shared<int>(0);

    std::vector<std::shared_ptr<const Panel>> m_panels;
    std::vector<std::shared_ptr<const LabelPass>> m_labelPasses;
    std::vector<DebugLabel> m_labels;
    int m_nextId = 1;
    bool m_visible = true;
    bool m_wantsMouse = false;
    bool m_wantsKeyboard = false;
    bool m_built = false;
    std::array<float, 120> m_frameMs{};
    std::size_t m_frameIndex = 0;
    std::size_t m_frameCount = 0;
};

/// A label pass of the engine's debug overlay, held by a component: it is removed when the hook
/// is reset or destroyed, and forgotten if the overlay goes first. Without an overlay (release and
/// headless runs) attaching does nothing.
class DebugLabelHook {
public:
    DebugLabelHook() = default;
    ~DebugLabelHook() { reset(); }
    DebugLabelHook(const DebugLabelHook&) = delete;
    DebugLabelHook& operator=(const DebugLabelHook&) = delete;

    void attach(Engine& engine, std::function<void(std::vector<DebugLabel>&)> pass);
    void reset();
    bool attached() const { return m_id != 0 && !m_life.expired(); }

private:
    DebugOverlay* m_overlay = nullptr;
    std::weak_ptr<int> m_life;
    int m_id = 0;
};

} // namespace engine
