/*
 * Keeps a label pass open for derived overlays: the hook stores the engine's label list, calls
 * OnGUI, and DrowOnGUI appends to that list. Start fixes rectangle and style, so later size
 * changes need them set again.
 */
#include "core/DrawOnGUI.h"

#include "engine/window/Screen.h"

namespace MSystem::DrawGUI {

void DrawOnGUI::Start() {
    const float h = float(engine::Screen::height());
    rect = {Position.x, Position.y, float(engine::Screen::width()), size * h};
    style.alignment = textAnchor;
    style.fontSize = int(size * h);
    style.colour = textColor;
}

void DrawOnGUI::OnEnable() {
    m_hook.attach(engine(), [this](std::vector<engine::DebugLabel>& labels) {
        m_pass = &labels;
        OnGUI();
        m_pass = nullptr;
    });
}

void DrawOnGUI::OnDisable() {
    m_hook.reset();
}

void DrawOnGUI::DrowOnGUI(const std::string& text) {
    // Outside a pass the pointer is null and the text is dropped.
    if (m_pass) m_pass->push_back({rect, text, style});
}

} // namespace MSystem::DrawGUI
