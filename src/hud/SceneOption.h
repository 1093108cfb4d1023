#pragma once

#include "flow/PanelSettings.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The root of the island's option screens: it hides the game menu and initialises the
/// settings page when the scene comes up.
class SceneOption : public engine::Component {
public:
    static SceneOption* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> panelOption;
    engine::Ref<PanelSettings> panelSettings;
    engine::Ref<engine::GameObject> panelInventory, panelCraft, panelShop, panelPet, newShop, newAdsChest;

    /// Opens or closes the game menu, pausing the game while it is open. The HUD's game-menu
    /// button and the page's close control use it until the tabbed game menu exists.
    void ShowGameMenu(bool shown);
    void OpenGameMenu() { ShowGameMenu(true); }
    void CloseGameMenu() { ShowGameMenu(false); }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneOption> s_instance;
};
