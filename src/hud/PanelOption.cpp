#include "hud/PanelOption.h"

#include "hud/PanelInteraction.h"
#include "hud/SceneController.h"

#include "quests/SceneQuest.h"

#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/MenuSound.h"
#include "core/WorldEvents.h"
#include "base/MApplication.h"
#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "items/ItemUnlockManager.h"
#include "services/AdsFrontEnd.h"
#include "services/GPGSLogin.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

engine::Ref<PanelOption> PanelOption::s_instance;
engine::Ref<GameProgress> GameProgress::s_instance;

void PanelOption::Awake() {
    s_instance = this;
}

void PanelOption::OnDestroy() {
    Events::instance().RemoveListener<EventOpenCraftPlace>(this, &PanelOption::onCraftPlace);
    if (s_instance.get() == this) s_instance.reset();
}

void PanelOption::Init() {
    if (m_inited) return;
    m_inited = true;
    s_instance = this;
    for (auto& p : panelGroup)
        if (engine::GameObject* g = p.get()) g->setActive(false);
    Events::instance().AddListener<EventOpenCraftPlace>(this, &PanelOption::onCraftPlace);
    for (int i = 0; i < kTabs; ++i) {
        engine::Toggle* t = toggleGroup[i].get();
        if (!t) continue;
        t->onValueChanged.addListener([ref = engine::Ref<PanelOption>(this)](bool) {
            if (PanelOption* self = ref.get()) self->ToogleOnValueChanged();
        });
        // The opening tutorial waits for a tap on the crafting tab, and later on the bag's.
        t->onValueChanged.addListener([ref = engine::Ref<PanelOption>(this), i](bool on) {
            if (PanelOption* self = ref.get(); self && on) self->TutorialTabClick(i);
        });
        // A tab without its screen is not offered.
        if (!panelGroup[i].get()) t->gameObject().setActive(false);
    }
    // A game whose opening tutorial is over has no use for the task tab's trigger.
    if (MyPlayer::instance().tutorial.tutorialQuest) m_taskTrigger = false;
    if (!ItemUnlockManager::isUnlocksEnabled())
        if (engine::Toggle* catalog = toggleGroup[int(OptionTabs::Catalog)].get())
            catalog->gameObject().setActive(false);
}

void PanelOption::SetTabPanel(OptionTabs tab, engine::GameObject& page) {
    const int i = int(tab);
    if (i < 0 || i >= kTabs) return;
    panelGroup[i] = &page;
    page.setActive(IsOpen() && SelectedTab() == i);
    if (engine::Toggle* t = toggleGroup[i].get())
        t->gameObject().setActive(tab != OptionTabs::Catalog || ItemUnlockManager::isUnlocksEnabled());
}

int PanelOption::TabOf(const engine::GameObject& object) const {
    for (const engine::Transform* at = &object.transform(); at; at = at->parent())
        for (int i = 0; i < kTabs; ++i)
            if (panelGroup[i].get() == &at->gameObject()) return i;
    return -1;
}

void PanelOption::ToggleGroup(OptionTabs tab) {
    if (IsOpen() && SelectedTab() == int(tab))
        Hide();
    else
        ShowGroup(int(tab));
}

void PanelOption::Start() {
    // At the first frame the layout's links are all in.
    Init();
    // A menu opened without a tab shows the settings page, as the game-menu button does.
    if (SelectedTab() < 0 && toggleGroup[int(OptionTabs::Settings)].get())
        ShowGroup(int(OptionTabs::Settings));
    else
        ToogleOnValueChanged();
}

bool PanelOption::IsOpen() const {
    return gameObject().activeSelf();
}

void PanelOption::OnEnable() {
    MApplication::pause(true);
    MApplication::fullMenu(true);
}

void PanelOption::OnDisable() {
    // However the menu closed, the crafting page opens by hand next time, not at the station.
    if (setCraftPlace) setCraftPlace("");
    MApplication::pause(false);
    MApplication::fullMenu(false);
    MenuSound::BagClose();
}

void PanelOption::Show() {
    const int tab = SelectedTab();
    ShowGroup(tab < 0 ? int(OptionTabs::Bag) : tab);
}

void PanelOption::ShowGroup(int tab) {
    if (tab < 0 || tab >= kTabs) return;
    gameObject().setActive(true);
    m_refreshing = true;
    for (int i = 0; i < kTabs; ++i)
        if (engine::Toggle* t = toggleGroup[i].get()) t->setIsOnWithoutNotify(i == tab);
    m_refreshing = false;
    if (engine::Toggle* t = toggleGroup[tab].get()) t->gameObject().transform().setAsLastSibling();
    ToogleOnValueChanged();
    if (PanelInteraction* action = PanelInteraction::Instance()) action->ResetClick();
}

int PanelOption::SelectedTab() const {
    for (int i = 0; i < kTabs; ++i)
        if (engine::Toggle* t = toggleGroup[i].get(); t && t->isOn()) return i;
    return -1;
}

void PanelOption::ToogleOnValueChanged() {
    if (m_refreshing) return;
    for (int i = 0; i < kTabs; ++i) {
        engine::Toggle* t = toggleGroup[i].get();
        const bool on = t && t->isOn();
        if (engine::GameObject* p = panelGroup[i].get(); p && p->activeSelf() != on) p->setActive(on);
        if (engine::GameObject* l = toggleTextGroup[i].get()) l->setActive(on);
        if (on) t->gameObject().transform().setAsLastSibling();
    }
    TutorialTabHint(SelectedTab());
    switch (OptionTabs(SelectedTab())) {
    case OptionTabs::Craft:
        MenuSound::CraftOpen();
        break;
    case OptionTabs::Task:
        MenuSound::QuestsOpen();
        break;
    case OptionTabs::Shop:
        MenuSound::ShopOpen();
        break;
    case OptionTabs::Map:
        MenuSound::MapOpen();
        break;
    case OptionTabs::Pet:
        MenuSound::PetShopOpen();
        break;
    default:
        MenuSound::InventoryOpen();
        break;
    }
}

void PanelOption::BtnShowLeaderboardUI() {
    GPGSLogin::ShowLeaderboardUI();
}

void PanelOption::BtnShowAchivmentUI() {
    GPGSLogin::ShowAchivmentUI();
}

void PanelOption::TutorialTabClick(int tab) {
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    // The task and pet tabs' triggers fire once, and only while the opening tutorial runs.
    if (tab == int(OptionTabs::Task) || tab == int(OptionTabs::Pet)) {
        bool& armed = tab == int(OptionTabs::Task) ? m_taskTrigger : m_petTrigger;
        if (!armed || tutorial.tutorialQuest) return;
        armed = false;
        TutorialController::Current().NextStep();
        return;
    }
    if (tutorial.tutorialQuest) return;
    // Only at the step that waits for it: an early tap must not pass over a step.
    if ((tab == int(OptionTabs::Craft) && tutorial.TutorialStep == kTutorialOpenCraft) ||
        (tab == int(OptionTabs::Bag) && tutorial.TutorialStep == kTutorialGoToInventory))
        TutorialController::Current().NextStep();
}

void PanelOption::TutorialTabHint(int tab) {
    // While the apple waits the bag's tab glows, while the rope or the bonfire waits the
    // crafting tab's, until the player is on it.
    if (tab < 0) return;
    using Verdane::Interface::Game::Tutorial::GlowTarget;
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    TutorialController& director = TutorialController::Current();
    if (tutorial.EnergyQuestTutorialStep == TutorialManager::EnergyProgress && tab != int(OptionTabs::Bag)) {
        director.ResetStepValues();
        director.GlowEffect(GetToggleTransform(int(OptionTabs::Bag)), GlowTarget::TabOptionSlot);
    } else if (tab != int(OptionTabs::Craft) && (tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress ||
                                          tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireProgress)) {
        director.ResetStepValues();
        director.GlowEffect(GetToggleTransform(int(OptionTabs::Craft)), GlowTarget::TabOptionSlot);
    }
}

void PanelOption::TutorialCloseHint() {
    // Back on the island the HUD's bag button, and for a craft its crafting button, glow again.
    using Verdane::Interface::Game::Tutorial::GlowTarget;
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    const bool craft = tutorial.RopeQuestTutorialStep == TutorialManager::RopeProgress ||
                       tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireProgress;
    if (!craft && tutorial.EnergyQuestTutorialStep != TutorialManager::EnergyProgress) return;
    SceneController* hud = SceneController::instance();
    engine::Transform* root = hud ? &hud->gameObject().transform() : nullptr;
    TutorialController& director = TutorialController::Current();
    director.ResetStepValues();
    director.GlowEffect(root ? root->find("Controls/BagButton") : nullptr, GlowTarget::InventoryButton);
    if (craft) director.GlowEffect(root ? root->find("Controls/CraftButton") : nullptr, GlowTarget::InventoryMenu);
}

void PanelOption::Hide() {
    if (!IsOpen()) return;
    // While the opening tutorial runs the menu stays open, but for the step that asks to close it.
    if (const TutorialManager& tutorial = MyPlayer::instance().tutorial; tutorial.isEnable) {
        if (tutorial.TutorialStep != kTutorialCloseInventory) {
            engine::Log::info("The tutorial keeps the game menu open");
            return;
        }
        TutorialController::Current().NextStep();
    }
    constexpr int kHuntCloseMenu = 4; // the hunting tutorial's "close the menu"
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    TutorialController& director = TutorialController::Current();
    if (tutorial.HuntQuestTutorialStep == kHuntCloseMenu) director.NextStepHunt();
    if (tutorial.BonfireQuestTutorialStep == TutorialManager::BonfireCloseInventory) director.NextStepBonFire();
    if (tutorial.DinoQuestTutorialStep == TutorialManager::DinoCloseMenu) director.NextStepDino();
    // After eating, every close asks about the creature tutorial until it is answered.
    if (tutorial.EnergyQuestTutorialStep == TutorialManager::EnergyEnd &&
        tutorial.DinoQuestTutorialStep == TutorialManager::None)
        director.ShowGiftTutorial();
    engine::Log::info("Trying to close options");
    gameObject().setActive(false);
    // Once closed: the crafting page's reset on the way out refreshes its hints.
    TutorialCloseHint();
    AdsFrontEnd::Current().OnMenuClosed();
    WorldEvents::MenuClosed();
}

void PanelOption::HideForce() {
    if (IsOpen()) gameObject().setActive(false);
}

void PanelOption::SetEnable(int id) {
    for (int i = 0; i < kTabs; ++i)
        if (engine::Toggle* t = toggleGroup[i].get()) t->setInteractable(i == id);
}

void PanelOption::SetEnable(bool enable) {
    for (auto& ref : toggleGroup)
        if (engine::Toggle* t = ref.get()) t->setInteractable(enable);
}

engine::Transform* PanelOption::GetToggleTransform(int id) const {
    if (id < 0 || id >= kTabs) return nullptr;
    engine::Toggle* t = toggleGroup[id].get();
    return t ? &t->gameObject().transform() : nullptr;
}

void PanelOption::onCraftPlace(const EventOpenCraftPlace& e) {
    if (setCraftPlace) setCraftPlace(e.type);
    ShowGroup(int(OptionTabs::Craft));
}

// Window switching ---------------------------------------------------------------------------

namespace {
void switchHud(bool on) {
    if (SceneController* hud = SceneController::instance()) hud->gameObject().setActive(on);
    if (auto* quests = Verdane::Incendent::SceneQuest::Instance())
        if (engine::GameObject* overlay = quests->Overlay.get()) overlay->setActive(on);
}
} // namespace

void CanvasSwitcher::SwitchOnCanvas(engine::GameObject& canvas, std::function<void()> showPanel) {
    switchHud(false);
    canvas.setActive(true);
    // The wait counts frames, so it passes while the game is paused too.
    // The canvas's own rectangle carries the wait, so a window closed meanwhile never opens.
    auto* owner = canvas.getComponent<engine::RectTransform>();
    if (!owner || !showPanel) return;
    canvas.engine().routines().invokeAfterFrames(owner, std::move(showPanel), 3);
}

void CanvasSwitcher::SwitchOnCanvas(engine::GameObject& canvas, std::function<void(const std::string&)> showPanel,
                                    const std::string& quest) {
    SwitchOnCanvas(canvas, [show = std::move(showPanel), quest] {
        if (show) show(quest);
    });
}

void CanvasSwitcher::SwitchOffCanvas(engine::GameObject& canvas) {
    canvas.setActive(false);
    switchHud(true);
}

void GameProgress::Awake() {
    if (!s_instance.get()) s_instance = this;
}
void GameProgress::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}
void GameProgress::Open() {
    gameObject().setActive(true);
}
void GameProgress::Hide() {
    gameObject().setActive(false);
}
void GameProgress::Close() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick4();
    Hide();
}
