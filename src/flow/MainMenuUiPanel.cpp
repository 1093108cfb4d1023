/*
 * Opens or closes one panel's object, bringing its companions up with it, and answers questions
 * about it; a panel whose object is gone reads as closed with an empty id.
 */
#include "flow/MainMenuUiPanel.h"

void MainMenuUiPanel::PanelState(bool open, bool force) {
    // An unforced call leaves such a panel and its companions exactly as they were.
    if (IgnoreHidding && !force) return;
    if (engine::GameObject* p = Panel.get())
        if (p->activeSelf() != open) p->setActive(open);
    if (!open) return;
    // Closing leaves the companions alone: another panel may still want them.
    for (auto& extra : AdditionPanels)
        if (engine::GameObject* o = extra.get()) o->setActive(true);
}

std::string MainMenuUiPanel::GetPanelId() const {
    const engine::GameObject* p = Panel.get();
    return p ? p->name() : std::string();
}

bool MainMenuUiPanel::GetPanelState() const {
    const engine::GameObject* p = Panel.get();
    return p && p->activeSelf();
}

bool MainMenuUiPanel::HasCompanion(const engine::GameObject* object) const {
    if (!object) return false;
    for (const auto& extra : AdditionPanels)
        if (extra.get() == object) return true;
    return false;
}
