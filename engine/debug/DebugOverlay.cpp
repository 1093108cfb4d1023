/*
 * Builds an ImGui frame of timing readout, panels and text labels once per engine frame, and draws
 * it later on request. lateFrame records the frame time, runs the panel callbacks and label passes
 * between NewFrame and Render, and sets m_built; draw() then submits the finished data if there is
 * a window. The overlay owns its ImGui context and makes it current before each use.
 * DebugLabelHook ties a label pass to its holder's lifetime, watching m_life to learn whether the
 * overlay still exists.
 */
#include "engine/debug/DebugOverlay.h"

#include "engine/app/Engine.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace engine {

DebugOverlay::DebugOverlay(Window* window) : m_window(window) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its layout and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (m_window) {
        ImGui_ImplSDL2_InitForOpenGL(m_window->handle(), m_window->glContext());
        ImGui_ImplOpenGL3_Init("#version 330 core");
    } else {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // With no renderer backend to build the font atlas, asking for its pixels does so;
        // NewFrame needs it built.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    // Whoever had a context current before gets it back.
    if (previous) ImGui::SetCurrentContext(previous);
}

// The backends keep their state in the current context, so ours is selected first and destroyed
// only after they have shut down.
DebugOverlay::~DebugOverlay() {
    ImGui::SetCurrentContext(m_context);
    if (m_window) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(m_context);
}

// Panels and label passes draw ids from one counter starting at 1, which leaves 0 free to mean "no
// pass" in DebugLabelHook.
int DebugOverlay::addPanel(std::string title, std::function<void()> build) {
    m_panels.push_back(std::make_shared<const Panel>(Panel{m_nextId, std::move(title), std::move(build)}));
    return m_nextId++;
}

void DebugOverlay::removePanel(int id) {
    std::erase_if(m_panels, [&](const auto& p) { return p->id == id; });
}

int DebugOverlay::addLabelPass(std::function<void(std::vector<DebugLabel>&)> pass) {
    m_labelPasses.push_back(std::make_shared<const LabelPass>(LabelPass{m_nextId, std::move(pass)}));
    return m_nextId++;
}

void DebugOverlay::removeLabelPass(int id) {
    std::erase_if(m_labelPasses, [&](const auto& p) { return p->id == id; });
}

void DebugOverlay::drawLabels() {
    m_labels.clear();
    // By index, each pass held for its call, as for panels.
    for (std::size_t i = 0; i < m_labelPasses.size(); ++i) {
        std::shared_ptr<const LabelPass> pass = m_labelPasses[i];
        pass->pass(m_labels);
    }
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (const DebugLabel& l : m_labels) {
        if (l.text.empty() || l.style.fontSize <= 0) continue;
        const float size = float(l.style.fontSize);
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, l.text.c_str());
        const int a = int(l.style.alignment);
        // The anchor is read as a cell of a 3 by 3 grid: 5 gives fx 1 and fy 0.5, right and
        // middle. Text 40 wide in a rectangle at x 10, width 100, then starts at x 70.
        const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f; // left/centre/right, upper/middle/lower
        const ImVec2 at(l.rect.x + (l.rect.z - extent.x) * fx, l.rect.y + (l.rect.w - extent.y) * fy);
        draw->AddText(font, size, at,
                      ImGui::ColorConvertFloat4ToU32(
                          ImVec4(l.style.colour.r, l.style.colour.g, l.style.colour.b, l.style.colour.a)),
                      l.text.c_str());
    }
}

void DebugOverlay::handleEvent(const SDL_Event& e) {
    // Key repeats are ignored, so holding F3 toggles once instead of flickering.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) m_visible = !m_visible;
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplSDL2_ProcessEvent(&e);
}

std::vector<float> DebugOverlay::frameTimes() const {
    std::vector<float> out;
    std::size_t n = std::min(m_frameCount, m_frameMs.size());
    // The size is added before n is taken away so the unsigned index cannot wrap. After 3 frames
    // the first index is (3 + 120 - 3) % 120 = 0; once the ring is full it is m_frameIndex, the
    // oldest entry.
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(m_frameMs[(m_frameIndex + m_frameMs.size() - n + i) % m_frameMs.size()]);
    return out;
}

void DebugOverlay::lateFrame(Engine& engine) {
    float dt = engine.time().unscaledDeltaTime();
    m_frameMs[m_frameIndex] = dt * 1000.0f;
    m_frameIndex = (m_frameIndex + 1) % m_frameMs.size();
    ++m_frameCount;

    // Cleared before the early return, so draw() shows nothing stale while the overlay is hidden.
    // Frame times above are recorded either way.
    m_built = false;
    if (!m_visible) {
        m_labels.clear();
        return;
    }
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    if (m_window) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(float(Screen::width()), float(Screen::height()));
        // ImGui requires a positive time step after its first frame, so a zero dt is replaced.
        io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.5f);
    ImGui::Begin("##frame", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing);
    int n = int(std::min(m_frameCount, m_frameMs.size()));
    float sum = 0;
    // The ring fills from index 0, so the first n entries are the valid ones. A mean of 20 ms
    // reads as 50 fps.
    for (int i = 0; i < n; ++i)
        sum += m_frameMs[std::size_t(i)];
    float mean = n ? sum / float(n) : 0;
    ImGui::Text("%.2f ms  %.0f fps", mean, mean > 0 ? 1000.0f / mean : 0.0f);
    // The ring buffer drawn from its oldest entry.
    int offset = m_frameCount >= m_frameMs.size() ? int(m_frameIndex) : 0;
    ImGui::PlotLines("##ms", m_frameMs.data(), n, offset, nullptr, 0, 50, ImVec2(160, 32));
    ImGui::End();
    // By index, each panel held for its call: a panel may add or remove panels, itself included.
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        std::shared_ptr<const Panel> panel = m_panels[i];
        ImGui::Begin(panel->title.c_str());
        panel->build();
        ImGui::End();
    }
    // Must come before Render, which closes the frame's draw lists.
    drawLabels();
    ImGui::Render();
    m_wantsMouse = io.WantCaptureMouse;
    m_wantsKeyboard = io.WantCaptureKeyboard;
    m_built = true;
}

void DebugOverlay::draw() {
    if (!m_built || !m_window) return;
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugLabelHook::attach(Engine& engine, std::function<void(std::vector<DebugLabel>&)> pass) {
    // Drops any earlier pass first, so a hook holds one at most, and none if there is no overlay.
    reset();
    DebugOverlay* overlay = engine.system<DebugOverlay>();
    if (!overlay) return;
    m_overlay = overlay;
    m_life = overlay->m_life;
    m_id = overlay->addLabelPass(std::move(pass));
}

void DebugLabelHook::reset() {
    // attached() is false once the overlay is gone, which keeps this from calling through a
    // dangling pointer. Clearing the fields makes a second reset harmless.
    if (attached()) m_overlay->removeLabelPass(m_id);
    m_overlay = nullptr;
    m_life.reset();
    m_id = 0;
}

} // namespace engine
