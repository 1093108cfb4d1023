/*
 * Acts as the island HUD's hub: it registers itself as the player's HUD, opens windows for the
 * buttons and passes player events on to the panels. Menu buttons meet in OpenMenuAt, while the
 * shop, roulette, news and ads chest are callables that may be unset. The blood screen is a small
 * state machine shared by ShowBloodScreen, HideBloodScreen and FixedUpdate. Panels are looked up
 * and tested at each use, so a call for a missing one does nothing.
 */
#include "hud/SceneController.h"

#include "hud/JoystickController.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "hud/PanelUnderwater.h"
#include "hud/UIIndicator.h"

#include "flow/PanelController.h"
#include "flow/PanelSavePosition.h"
#include "flow/SceneOther.h"
#include "hud/SceneOption.h"
#include "hud/PanelLoot.h"
#include "world/SceneIsland.h"

#include "core/ClickSound.h"
#include "core/MenuSound.h"
#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "services/PanelShare.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"

engine::Ref<SceneController> SceneController::s_instance;

void SceneController::Awake() {
    s_instance = this;
    PlayerHud::Install(this);
    if (PanelController* controls = panelController.get()) controls->Init();
    if (PanelSavePosition* bed = panelSavePosition.get()) {
        // A save manager that is already set is kept; otherwise the island's is borrowed. This has
        // to come before Init, so that Init finds it in place.
        if (!bed->saveManager)
            if (SceneIsland* island = SceneIsland::instance()) bed->saveManager = island->saveManager;
        bed->Init();
    }
    if (engine::UiImage* blood = bloodScreenTexture.get()) blood->gameObject().setActive(false);
}

void SceneController::Start() {
    // The bag window opens on the action button's message.
    if (PanelLoot* loot = panelLoot.get()) loot->Init();
}

void SceneController::OnEnable() {
    // A button without its window is hidden, not dead.
    auto show = [](engine::Ref<engine::GameObject>& button, bool has) {
        if (engine::GameObject* b = button.get()) b->setActive(has);
    };
    // Tested at each enable, so a window callable assigned later does not reveal its button until
    // the next enable.
    show(btnShop, bool(shopWindow));
    show(btnRoulette, bool(rouletteWindow));
    show(btnAdsChest, bool(adsChestWindow));
    show(btnNews, bool(newsWindow));
}

void SceneController::OnDestroy() {
    // Only the current instance unregisters. If a newer controller has already taken over,
    // destroying the old one must not clear the new registration.
    if (s_instance.get() == this) {
        s_instance.reset();
        PlayerHud::Install(nullptr);
    }
}

// Tries the live menu instance first, then the panel held by SceneOption, which covers a menu that
// has no instance yet. If neither gives a PanelOption, SceneOption opens the menu its own way and
// the requested tab is not passed on.
void SceneController::OpenMenuAt(int tab) {
    PanelOption* menu = PanelOption::Instance();
    if (!menu)
        if (SceneOption* o = SceneOption::instance())
            if (engine::GameObject* panel = o->panelOption.get()) menu = panel->getComponent<PanelOption>();
    if (menu)
        menu->ShowGroup(tab);
    else if (SceneOption* o = SceneOption::instance())
        o->OpenGameMenu();
}

void SceneController::OpenGameMenu() {
    OpenMenuAt(int(OptionTabs::Settings));
}
void SceneController::OpenInventory() {
    constexpr int kOpenInventoryStep = 2; // the opening tutorial's "open your bag"
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    constexpr int kHuntOpenInventory = 1; // the hunting tutorial's "open your bag"
    // The two tutorials are checked independently, so one opening of the bag can advance both. The
    // steps move on before the menu opens.
    if (!tutorial.tutorialQuest && tutorial.TutorialStep == kOpenInventoryStep) TutorialController::Current().NextStep();
    if (tutorial.HuntQuestTutorialStep == kHuntOpenInventory) TutorialController::Current().NextStepHunt();
    OpenMenuAt(int(OptionTabs::Bag));
}
void SceneController::OpenCraft() {
    OpenMenuAt(int(OptionTabs::Craft));
}

void SceneController::OpenPet() {
    // Opening the pet tab is itself a tutorial step, so the tutorial advances only while it waits
    // for exactly that.
    if (MyPlayer::instance().tutorial.DinoQuestTutorialStep == TutorialManager::DinoOpenDinoMenu)
        TutorialController::Current().NextStepDino();
    OpenMenuAt(int(OptionTabs::Pet));
}

namespace {
void click1() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
}
} // namespace

void SceneController::OpenRouletteEgg() {
    // The click sounds even when no window is assigned.
    click1();
    if (rouletteWindow) rouletteWindow();
}
void SceneController::OpenNewShop() {
    MenuSound::ShopOpen();
    if (shopWindow) shopWindow();
}
void SceneController::ShowNewsPanel() {
    click1();
    if (newsWindow) newsWindow();
}
void SceneController::TakeScreenShot() {
    // The share panel is reached through SceneOther; a gap anywhere in the chain leaves share null
    // and no screenshot is started.
    SceneOther* other = SceneOther::instance();
    engine::GameObject* window = other ? other->panelShare.get() : nullptr;
    if (PanelShare* share = window ? window->getComponent<PanelShare>() : nullptr) share->StartShareScreenShot();
}
void SceneController::OpenNewAdsChest() {
    click1();
    if (adsChestWindow) adsChestWindow();
}

// A new hit during a fade restarts it at full strength, and clearing m_hideBlood cancels a hide
// already due, which would otherwise remove the fresh image at the next step.
void SceneController::ShowBloodScreen() {
    engine::UiImage* blood = bloodScreenTexture.get();
    if (!blood) return;
    blood->gameObject().setActive(true);
    bloodScreenTime = 1;
    m_hideBlood = false;
}

void SceneController::HideBloodScreen() {
    if (engine::UiImage* blood = bloodScreenTexture.get()) blood->gameObject().setActive(false);
    bloodScreenTime = 0;
    m_hideBlood = false;
}

void SceneController::FixedUpdate() {
    if (m_hideBlood) HideBloodScreen();
    if (bloodScreenTime > 0) {
        // bloodScreenTime is both the timer and the image's alpha. Falling by 1.3 a second from 1,
        // it lasts about 0.77 seconds; with steps of 0.02 seconds it loses 0.026 each and is spent
        // at the 39th.
        bloodScreenTime -= 1.3f * engine().time().fixedDeltaTime();
        if (engine::UiImage* blood = bloodScreenTexture.get())
            blood->setColour({0.8f, 0, 0, bloodScreenTime > 0 ? bloodScreenTime : 0});
        // Once spent the image goes at the next step.
        if (bloodScreenTime <= 0) m_hideBlood = true;
    }
    if (engine::GameObject* icon = adsChestIcon.get()) {
        // An unset adsChestReady counts as not ready.
        const bool ready = adsChestReady && adsChestReady();
        // While ready, the scale swings between 0.92 and 1.08, about once every 1.05 seconds (2 pi
        // / 6). Otherwise it is set back to 1, so the icon does not stay at a half-finished pulse.
        const float pulse = ready ? 1 + 0.08f * float(std::sin(engine().time().time() * 6.0)) : 1;
        icon->transform().setLocalScale({pulse, pulse, 1});
    }
}

// Builds the marker from the template under the marker root and aims it at the target. The result
// is null without a root, without an instance or when the marker holds no UIIndicator, so callers
// must test it.
UIIndicator* SceneController::CreateMarker(engine::GameObject& target, const std::string& templateName) {
    engine::GameObject* root = uiMarkerRoot.get();
    if (!root) return nullptr;
    engine::GameObject* marker = engine().templates().instantiate(templateName, &root->transform());
    if (!marker) return nullptr;
    UIIndicator* indicator = marker->getComponentInChildren<UIIndicator>();
    if (indicator) indicator->targetObject = &target;
    return indicator;
}

// The player's movement and action events below are forwarded to the linked interaction panel, and
// dropped when there is none.
void SceneController::OnGroundEnter() {
    if (PanelInteraction* p = panelInteraction.get()) p->OnGroundEnter();
}
void SceneController::OnWaterEnter() {
    if (PanelInteraction* p = panelInteraction.get()) p->OnWaterEnter();
}
void SceneController::OnWaterSwimming() {
    if (PanelInteraction* p = panelInteraction.get()) p->OnWaterSwimming();
}
void SceneController::UnderWaterSwimming() {
    if (PanelInteraction* p = panelInteraction.get()) p->UnderWaterSwimming();
}
void SceneController::SetInteractionBusy(bool busy) {
    if (PanelInteraction* p = panelInteraction.get()) p->isBusy = busy;
}
void SceneController::ActionStart() {
    if (PanelInteraction* p = panelInteraction.get()) p->ActionStart();
}
void SceneController::ActionEvent() {
    if (PanelInteraction* p = panelInteraction.get()) p->ActionEvent();
}
void SceneController::ActionStopAnim() {
    // This call and RepeatHeldAction use the panel's static instance rather than the linked
    // reference.
    if (PanelInteraction* p = PanelInteraction::Instance()) p->BtnActionStopAnim();
}
void SceneController::RepeatHeldAction() {
    // Presses the action again only while the button is still held, so letting go ends the
    // repetition.
    if (PanelInteraction* p = PanelInteraction::Instance(); p && p->btnActionIsDown) p->BtnActionDown();
}
void SceneController::HideGameMenu() {
    if (PanelOption* menu = PanelOption::Instance()) menu->HideForce();
}
void SceneController::ShowUnderwater() {
    if (PanelUnderwater* p = UnderwaterPanel.get()) p->Show();
}
void SceneController::HideUnderwater() {
    if (PanelUnderwater* p = UnderwaterPanel.get()) p->Hide();
}
void SceneController::SetUnderwaterEffect(bool on) {
    if (PanelUnderwater* p = UnderwaterPanel.get()) p->SetUnderwaterEffect(on);
}
void SceneController::PulseUnderwater() {
    if (PanelUnderwater* p = UnderwaterPanel.get()) p->DoPulseBack();
}
void SceneController::SetBuildOff() {
    if (JoystickController* j = JoystickController::Instance()) j->SetBuildOff();
}
