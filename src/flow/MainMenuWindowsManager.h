#pragma once

#include "flow/MainMenuUiPanel.h"

#include "engine/objects/Component.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>
#include <vector>

class UIWindow;

/// The window layer of the main menu: opens one named panel while closing the others (its
/// companions excepted), fades panels in, tells listeners which panel opened and steps the
/// windows it registered once a frame.
class MainMenuWindowsManager : public engine::Component {
public:
    static MainMenuWindowsManager* Instance() { return s_instance.get(); }
    /// Kept for the screens that ask for a window by name; cleared at start-up.
    static std::string NeedWindowOpen;

    /// Raised with the requested panel id whenever OpenPanel opens a panel.
    engine::UiEvent<const std::string&> OnWindowOpenEvent;
    /// Every menu panel in scene order; every loop below walks it in this order.
    std::vector<MainMenuUiPanel> PanelsList;
    std::vector<engine::Ref<UIWindow>> UIWindowList;

    /// Opens every panel with that id; none (and nothing changes) for an empty or unknown id.
    /// fadeOut has no effect.
    MainMenuUiPanel* OpenPanel(const std::string& panelId, bool closeAllOtherPanels, bool fadeOut,
                               bool force);
    void OpenWindow(const std::string& name) { OpenPanel(name, true, false, false); }
    void OpenWindowWithoutClosingAll(const std::string& name) { OpenPanel(name, false, false, false); }
    void CloseWindow(const std::string& name);
    void CloseAllPanels(bool force);
    void GoMain();

    MainMenuUiPanel* GetPanelById(const std::string& id);
    void ForPanelById(const std::string& id, const std::function<void(MainMenuUiPanel&)>& callback);
    void ForEachPanel(const std::function<void(engine::GameObject*)>& callback);
    MainMenuUiPanel* GetCurrentPanel();
    bool IsWindowVisible(const std::string& name);
    bool IsOnlyMainPanelsVisible() const;
    /// The busy overlay, the manager's child "WindowProcessing".
    static void ToggleWindowProcessing(bool on);

    /// Whether an advertisement covers the screen; none is reported until ads are wired in.
    static void SetAdOnScreen(std::function<bool()> query);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine FadeIn(std::string panelId);
    /// Index of the panel opened last by name; -1 before any.
    int m_current = -1;
    static engine::Ref<MainMenuWindowsManager> s_instance;
};
