#pragma once

#include "base/PlayerHud.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>

namespace engine {
class GameObject;
class UiImage;
} // namespace engine
class PanelController;
class PanelInteraction;
class PanelInventoryFast;
class PanelLoot;
class PanelSavePosition;
class PanelUnderwater;
class SlidersController;
class UIIndicator;

/// The root of the island's HUD scene, through which other parts reach the HUD's panels: the
/// in-game controls, the action button, the quick-slot bar, the stat bars, the bed save point
/// dialog and the marker root. It owns the red damage flash, the ads-chest icon's pulse and the
/// creation of screen-edge markers, and holds the shop, egg gacha and ads chest buttons; a button
/// whose window the game does not have stays hidden. It is the HUD the player hub switches.
class SceneController : public engine::Component, public PlayerHud {
public:
    static SceneController* instance() { return s_instance.get(); }

    engine::Ref<PanelController> panelController;
    engine::Ref<PanelInventoryFast> panelInventoryFast;
    engine::Ref<PanelSavePosition> panelSavePosition;
    engine::Ref<PanelLoot> panelLoot;
    engine::Ref<PanelInteraction> panelInteraction;
    engine::Ref<SlidersController> PanelSliders;
    engine::Ref<engine::GameObject> uiMarkerRoot, adsChestIcon;
    engine::Ref<PanelUnderwater> UnderwaterPanel;
    engine::Ref<engine::GameObject> btnShop, btnRoulette, btnAdsChest, btnNews;
    /// The news button's mark that pulses while some news is unread.
    engine::Ref<engine::GameObject> NewsButtonIndicator;
    engine::Ref<engine::UiImage> bloodScreenTexture;
    float bloodScreenTime = 0; ///< the flash's remaining strength, 0 when off

    /// The windows behind the three buttons, set by the subsystems that have them.
    static inline std::function<void()> shopWindow, rouletteWindow, adsChestWindow, newsWindow;
    /// The shop on its coins page, for what the player cannot pay in gold.
    static inline std::function<void()> coinShopWindow;
    /// Whether the ads chest is ready for the player (a video loaded, its wait over).
    static inline std::function<bool()> adsChestReady;

    /// The game-menu button: the menu on its settings page; the bag and crafting buttons open it
    /// on theirs.
    void OpenGameMenu();
    /// Opens the game menu on a tab (an `OptionTabs` value).
    static void OpenMenuAt(int tab);
    void OpenInventory();
    void OpenCraft();
    /// The pet button: the menu on the pets' page.
    void OpenPet();
    void OpenRouletteEgg();
    void OpenNewShop();
    void OpenNewAdsChest();
    void ShowNewsPanel();
    /// The screenshot button: the shared overlays' share window takes the shot and shows it.
    void TakeScreenShot();
    void HideBloodScreen();
    /// A marker following target, made from the marker template under the marker root.
    UIIndicator* CreateMarker(engine::GameObject& target, const std::string& templateName);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The hub's switches.
    void ShowBloodScreen() override;
    void OnGroundEnter() override;
    void OnWaterEnter() override;
    void OnWaterSwimming() override;
    void UnderWaterSwimming() override;
    void SetInteractionBusy(bool busy) override;
    void ActionStart() override;
    void ActionEvent() override;
    void ActionStopAnim() override;
    void RepeatHeldAction() override;
    void HideGameMenu() override;
    void ShowUnderwater() override;
    void HideUnderwater() override;
    void SetUnderwaterEffect(bool on) override;
    void PulseUnderwater() override;
    void SetBuildOff() override;

private:
    static engine::Ref<SceneController> s_instance;
    bool m_hideBlood = false;
};
