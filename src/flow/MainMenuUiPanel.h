#pragma once

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

/// One named panel of the main menu: its object (whose name is the panel's id), the companions
/// that open with it, and how it opens.
struct MainMenuUiPanel {
    engine::Ref<engine::GameObject> Panel;
    /// Opened with this panel and left open when it is opened with the others closed.
    std::vector<engine::Ref<engine::GameObject>> AdditionPanels;
    /// Only a forced state change opens or closes it.
    bool IgnoreHidding = false;
    /// Opens at full opacity at once instead of fading in.
    bool isMainPanel = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void PanelState(bool open, bool force);
    void OpenPanel(bool force) { PanelState(true, force); }
    void ClosePanel(bool force) { PanelState(false, force); }
    /// The panel object's name; empty when the object is gone.
    std::string GetPanelId() const;
    bool GetPanelState() const;
    bool IsMainPanel() const { return isMainPanel; }
    bool HasCompanion(const engine::GameObject* object) const;
};
