#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Toggle;
class Transform;
} // namespace engine
struct EventOpenCraftPlace;

/// The tabs of the game menu, in the order of the toggle row.
enum class OptionTabs {
    Player = 0,
    Bag,
    Craft,
    Task,
    Shop,
    Map,
    Settings,
    Pet,
    Catalog,
    Eggs,
    Offers,
    Count
};

/// The tabbed game menu: one row of tab toggles over the player's screens (bag, crafting,
/// catalogue, shop, settings...). It is open exactly while its object is active; opening pauses
/// the game and releases the held action button, closing resumes it and raises the menu-closed
/// message. A tab whose screen the game does not have is not offered.
class PanelOption : public engine::Component {
public:
    static constexpr int kTabs = int(OptionTabs::Count);
    // The opening tutorial's steps the menu takes part in.
    static constexpr int kTutorialOpenCraft = 3, kTutorialGoToInventory = 8, kTutorialCloseInventory = 10;
    static PanelOption* Instance() { return s_instance.get(); }

    std::array<engine::Ref<engine::Toggle>, kTabs> toggleGroup{};
    std::array<engine::Ref<engine::GameObject>, kTabs> toggleTextGroup{}, panelGroup{};
    engine::Ref<engine::GameObject> CloseButton;
    /// Tells the crafting screen which station opened it (none: by hand).
    static inline std::function<void(const std::string&)> setCraftPlace;

    void Init();
    /// Puts a screen in as the page of a tab and offers the tab.
    void SetTabPanel(OptionTabs tab, engine::GameObject& page);
    /// The tab whose page an object is or lies in; -1 for none.
    int TabOf(const engine::GameObject& object) const;
    /// Opens the menu on a tab, or closes it when it already shows that tab.
    void ToggleGroup(OptionTabs tab);
    void Show();
    void ShowGroup(int tab);
    /// The normal close: resumes the game, paces the interstitial, raises the menu-closed message.
    void Hide();
    /// Only deactivates the menu (the settings screen after its save).
    void HideForce();
    void Close() { HideForce(); }
    bool IsOpen() const;
    /// The first tab toggled on; -1 with none.
    int SelectedTab() const;
    void SetEnable(int id);
    void SetEnable(bool enable);
    engine::Transform* GetToggleTransform(int id) const;
    /// The tab refresh, also run when a toggle changes.
    void ToogleOnValueChanged();
    /// The games service's leaderboards and achievements (signing in first when needed).
    void BtnShowLeaderboardUI();
    void BtnShowAchivmentUI();
    /// A tap on a tab, for the opening tutorial's steps that wait for one.
    void TutorialTabClick(int tab);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onCraftPlace(const EventOpenCraftPlace& e);
    /// The quest tutorials' hints on a tab change and on closing the menu.
    void TutorialTabHint(int tab);
    void TutorialCloseHint();
    static engine::Ref<PanelOption> s_instance;
    bool m_refreshing = false;
    bool m_inited = false;
    bool m_taskTrigger = true, m_petTrigger = true;
};

/// Full-screen windows that live in their own canvas: the HUD root goes, the window's canvas
/// comes and the window opens three frames later; switching off brings the HUD back.
struct CanvasSwitcher {
    static void SwitchOnCanvas(engine::GameObject& canvas, std::function<void()> showPanel);
    /// The quest windows' variant: the window opens on the quest of that name.
    static void SwitchOnCanvas(engine::GameObject& canvas, std::function<void(const std::string&)> showPanel,
                               const std::string& quest);
    static void SwitchOffCanvas(engine::GameObject& canvas);
};

/// A plain window that opens and closes.
class GameProgress : public engine::Component {
public:
    static GameProgress* Instance() { return s_instance.get(); }
    void Awake() override;
    void OnDestroy() override;
    void Open();
    void Hide();
    void Close();

private:
    static engine::Ref<GameProgress> s_instance;
};
