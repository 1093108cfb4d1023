/*
 * Runs the main tutorial as a chain of numbered steps whose current number lives in the player's
 * TutorialManager record. A move goes through SetStep, which drops the ended step's listeners and
 * target, writes the number, text and flags, and then has setUpStep place the frame, text, hand,
 * effects and locks. Steps advance through NextStep, reached from panel buttons by way of
 * Dispatch, from bus messages the step subscribed to, or from the goal bar. NextStep cleans up
 * with ResetStepValues before SetStep, and this order matters because the set-up adds new effects
 * and locks. The chain ends in ShowAllObject, which marks the tutorial finished and brings the HUD
 * back.
 */
#include "tutorial/TutorialController.h"

#include "tutorial/HandTween.h"
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialMessagePanel.h"
#include "tutorial/TutorialNextStepPanel.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "items/RecipeCollection.h"
#include "core/WorldEvents.h"
#include "creatures/PanelInteractionTame.h"
#include "creatures/PetKeeper.h"
#include "economy/DailyRewardWindow.h"
#include "hud/MenuQuestContainer.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelInventory.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelInteraction.h"
#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"
#include "player/UserControlPerson.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace Verdane::Interface::Game::Tutorial {

namespace {

constexpr int kStoneAxeId = 1001000; // the item table's stone axe
constexpr int kTreeWithSticks = 7;   // the spawn data's tree that gives sticks
constexpr int kAppleProgress = 5;    // the quest-menu tutorial's walk to the apple tree

// Holds from 0 up to and including GoodLuck. SetStep uses it to decide whether the record counts
// as enabled and whether the step is reported to analytics.
bool running(TutorialSteps s) {
    return int(s) >= 0 && int(s) <= int(TutorialSteps::GoodLuck);
}

// Null passes through, so a lookup that found nothing can be handed on without a check at each
// call.
engine::Transform* transformOf(engine::Component* c) {
    return c ? &c->gameObject().transform() : nullptr;
}

} // namespace

// Looks the director up through the scene on each call, so a panel needs no pointer to it. With no
// scene or no director the call does nothing.
void TutorialController::Dispatch(TutorialStage stage) {
    SceneTutorial* scene = SceneTutorial::instance();
    if (TutorialController* c = scene ? scene->tutorialController.get() : nullptr) c->NextStepOf(stage);
}

TutorialManager& TutorialController::record() const {
    return MyPlayer::instance().tutorial;
}

// A plain cast without a range check: the result may lie outside the range that running() accepts.
TutorialSteps TutorialController::step() const {
    return TutorialSteps(record().TutorialStep);
}

// The leading :: names the global base class. Inside this class the bare name would mean this
// class itself, so it has to stay.
void TutorialController::Awake() {
    // Its windows, frame, hand and bar start hidden in the scene; the director reads its panel
    // size when it first places the frame.
    ::TutorialController::Install(this);
}

// SetStep refuses a number that is not above the stored one, so a number left in the record would
// block the early steps. The quest chains' numbers are not touched here.
void TutorialController::OnEnable() {
    record().TutorialStep = int(TutorialSteps::None);
}

void TutorialController::OnDestroy() {
    // The registrations name this object as their receiver, so they must go before it does.
    dropListeners();
    // Clears the global director only if it is still this one; a director installed since then
    // keeps its place.
    if (&::TutorialController::Current() == this) ::TutorialController::Install(nullptr);
}

// A field left unset in the scene is skipped, which lets the callers run through whole lists
// without checks.
void TutorialController::showObject(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}

// The panel's text is whatever Description holds at this moment, so the step's text must be
// written first; SetStep does that before setUpStep. The stage tells NextStepOf which chain the
// panel's button belongs to.
void TutorialController::showMessage(TutorialMessagePanel* panel, TutorialStage stage) {
    if (!panel) return;
    const engine::Text* d = Description.get();
    panel->ShowMessage(d ? d->text() : std::string(), stage);
}

// The chain --------------------------------------------------------------------------------

void TutorialController::SetTutorial() {
    // A finished record goes straight to End, which has no case in setUpStep and so falls to
    // ShowAllObject.
    if (record().tutorialQuest)
        SetStep(TutorialSteps::End);
    else
        StartTutorial();
}

void TutorialController::StartTutorial() {
    const TutorialObjectStruct& o = tutorialObject;
    // Both must be read before the loop below hides the buttons. ShowAllObject uses them to bring
    // back only what the HUD was showing.
    m_rouletteShown = o.BtnRoulette.get() && o.BtnRoulette->activeSelf();
    m_specialShown = o.SpecialButton.get() && o.SpecialButton->activeSelf();
    for (const auto* ref : {&o.PanelSliders, &o.BtnJump, &o.BtnRun, &o.BtnAction, &o.bntbuild, &o.btnShareScreen,
                            &o.BtnRoulette, &o.SpecialButton, &o.BtnSwitchCamera, &o.BtnSettings,
                            &o.PanelFastInventory, &o.btnInventory, &o.panelJoystick, &o.CraftButton, &o.MapButton, &o.PetButton})
        showObject(*ref, false);
    if (engine::RectTransform* b = Back.get()) b->gameObject().setActive(true);
    if (HandTween* h = Hand.get()) h->gameObject().setActive(true);
    if (engine::GameObject* t = TextBack.get()) t->setActive(true);
    if (MenuQuestContainer* quests = MenuQuestContainer::Instance()) quests->gameObject().setActive(false);
    showObject(SkipButton, true);
    // Must be cleared before SetStep, which computes isEnable from it; left true, the first step
    // would run with isEnable false.
    record().tutorialQuest = false;
    SetStep(TutorialSteps::CameraMovement);
}

// Writes None to all seven chains directly, since the set-step methods refuse a number that is not
// above the current one. No step is set up or taken down here.
void TutorialController::ResetStep() {
    TutorialManager& t = record();
    t.TutorialStep = t.AppleQuestTutorialStep = t.EnergyQuestTutorialStep = t.RopeQuestTutorialStep =
        t.BonfireQuestTutorialStep = t.HuntQuestTutorialStep = t.DinoQuestTutorialStep = TutorialManager::None;
    t.isEnable = false;
    if (UserControlPerson* p = UserControlPerson::instance()) p->ResetSteps();
    if (PanelOption* menu = PanelOption::Instance()) menu->SetEnable(true);
}

void TutorialController::NextStep() {
    // Comes before SetStep: run afterwards, it would wipe the effects and locks the new step has
    // just made.
    ResetStepValues();
    SetStep(TutorialSteps(record().TutorialStep + 1));
}

void TutorialController::SkipTutorial() {
    // A skip from the middle of a step leaves nothing of it behind: no lock, glow or target.
    ResetStepValues();
    // The tree step leaves this true. Cleared, it makes a skip that arrives when the chain already
    // stands at End return at SetStep's guard.
    CanBreakStep = false;
    SetStep(TutorialSteps::End);
}

// Each stage has its own chain and its own number in the record: Dino, for example, raises
// DinoQuestTutorialStep and not TutorialStep.
void TutorialController::NextStepOf(TutorialStage stage) {
    switch (stage) {
    case TutorialStage::Main:
        NextStep();
        break;
    case TutorialStage::Rope:
        NextStepRope();
        break;
    case TutorialStage::Bonfire:
        NextStepBonFire();
        break;
    case TutorialStage::Hunt:
        NextStepHunt();
        break;
    case TutorialStage::Apple:
        NextStepQuest();
        break;
    case TutorialStage::Energy:
        NextStepEnergy();
        break;
    case TutorialStage::Dino:
        NextStepDino();
        break;
    }
}

void TutorialController::SetStep(TutorialSteps s) {
    TutorialManager& t = record();
    // A repeated or late call must not replay a step. With the record at 4, SetStep(4) and
    // SetStep(3) return here and SetStep(5) goes on; with CanBreakStep set all three pass. The
    // permission lasts for one change, as it is cleared further down.
    if (t.TutorialStep >= int(s) && !CanBreakStep) return;
    // The handlers and the target of the step that ends go with it, so none of them can move an
    // ended tutorial on or reach into a later step.
    leaveStep();
    t.TutorialStep = int(s);
    t.isEnable = !t.tutorialQuest && running(s);
    // The text keys count from one, so step 0 reads "#TutorStep1". A step that raises one of these
    // flags does so later, in setUpStep, and then writes its own text over this one.
    if (!CloseInventory && !OpenInventory)
        if (engine::Text* d = Description.get())
            d->setText(Localization::GetText("#TutorStep" + std::to_string(int(s) + 1)));
    if (running(s)) TutorialAnalytics::StartTutorialStep(int(s));
    // Has to precede setUpStep, or a routine the new step starts would be stopped at once.
    stopAllRoutines();
    t.SelectItemId = 0;
    CanSkip = false;
    // Cleared before the set-up and not after it, because the tree step raises it again there.
    CanBreakStep = false;
    setUpStep(s);
}

// Stages one step. The menu and its pages are looked up anew each time and may be absent; the
// element is then passed on as null. HUD objects hidden by StartTutorial are revealed here step by
// step, as the player comes to need them.
void TutorialController::setUpStep(TutorialSteps s) {
    TutorialManager& t = record();
    const TutorialObjectStruct& o = tutorialObject;
    PanelOption* menu = PanelOption::Instance();
    auto* craft = engine().findObjectOfType<PanelCraft>(true);
    auto* bag = engine().findObjectOfType<PanelInventory>(true);
    const glm::vec2 square{1500, 1500};
    switch (s) {
    case TutorialSteps::CameraMovement:
        UpdateTextPosition({0, 0}, false);
        UpdateBack({200, -135}, square, false);
        UpdateHand({0, 0, -90}, {200, -135}, {70, 0}, true, false);
        break;
    case TutorialSteps::PlayerMovement:
        UpdateBack({-350, -135}, square, false);
        UpdateHand({0, 0, 0}, {-260, -170}, {0, 30}, true, false);
        // StartTutorial hid the joystick, so it has to appear here for the player to be able to
        // walk.
        showObject(o.panelJoystick, true);
        break;
    case TutorialSteps::OpenInventory1:
        OpenInventory = true;
        if (engine::Text* d = Description.get()) d->setText(Localization::GetText("#TutorStepOpenInventory"));
        showObject(o.PanelFastInventory, true);
        showObject(o.btnInventory, true);
        // The frame falls on this HUD's bag button wherever its layout puts it.
        UpdateBack(o.btnInventory.get() ? &o.btnInventory->transform() : nullptr, square);
        UpdateTextPosition({0, 0}, false);
        HideHand();
        GlowEffect(o.btnInventory.get() ? &o.btnInventory->transform() : nullptr, GlowTarget::InventoryButton);
        break;
    case TutorialSteps::OpenCraft: {
        engine::Transform* tab = menu ? menu->GetToggleTransform(int(OptionTabs::Craft)) : nullptr;
        if (menu) menu->SetEnable(int(OptionTabs::Craft));
        GlowEffect(tab, GlowTarget::TabOptionSlot);
        UpdateBack(tab, square);
        UpdateTextPosition({0, -250}, false);
        HideHand();
        break;
    }
    case TutorialSteps::SwitchToWeaponCategiry: {
        // This craft page's category picture is a part of its toggle: the frame and the shake
        // go to the toggle itself.
        engine::Transform* picture = craft ? craft->GetWeaponToggleImage() : nullptr;
        engine::Transform* weapon = picture ? picture->parent() : nullptr;
        UpdateBack(weapon, {2000, 1000});
        ShakeEffect(weapon);
        break;
    }
    case TutorialSteps::ResourcesForAxe:
        UpdateBack({200, 0}, {2200, 2000}, false);
        HideText();
        showMessage(SmallMessagePanel.get(), TutorialStage::Main);
        // The craft page is locked while the message stands. The message carries the stage Main,
        // which NextStepOf turns into NextStep.
        DisablePanel(transformOf(craft));
        break;
    case TutorialSteps::CraftAxe: {
        PanelCraftIngredients* ingredients = craft ? craft->craftIngredients.get() : nullptr;
        engine::Transform* button =
            ingredients && ingredients->btnCraft.get() ? &ingredients->btnCraft->gameObject().transform() : nullptr;
        UpdateTextPosition({0, 0}, false);
        // The weapons page opens on no recipe: the step's own recipe is put up for the button.
        if (ingredients && !ingredients->selectRecipe)
            if (auto recipes = ParseObjects::instance().recipes())
                craft->SelectItem(recipes->GetRecipe("StoneAxe"));
        // The order matters: the whole page is locked first and the craft button reopened after
        // it. The other way round the button would be locked too.
        DisablePanel(transformOf(craft));
        EnableControl(button);
        if (ingredients) ingredients->StartCraftAnimation(1, true);
        HighlightEffect(button, 1.1f, 0.5f, 0.2f);
        UpdateBack(button, square);
        // This step waits for EventTutorialNextStep; neadItem records what is to be obtained, here
        // one axe.
        listenNextStep();
        t.neadItem = TutorialManager::NeededItem{"StoneAxe", 1};
        break;
    }
    // Three steps that only show a message share one set-up. They differ in the text SetStep has
    // just put into Description.
    case TutorialSteps::CraftInfo:
    case TutorialSteps::ResourcesInfo:
    case TutorialSteps::GoodLuck:
        HideHand();
        UpdateBack({0, 0}, square, false);
        HideText();
        showMessage(MessagePanel.get(), TutorialStage::Main);
        break;
    case TutorialSteps::GoToInventory: {
        engine::Transform* tab = menu ? menu->GetToggleTransform(int(OptionTabs::Bag)) : nullptr;
        UpdateTextPosition({0, -250}, false);
        if (menu) menu->SetEnable(int(OptionTabs::Bag));
        GlowEffect(tab, GlowTarget::TabOptionSlot);
        UpdateBack(tab, square);
        break;
    }
    case TutorialSteps::AxeToFastSlot: {
        UpdateTextPosition({100, -250}, false);
        UpdateBack({-250, 0}, {2000, 3000}, false);
        // SetStep has just reset this to 0, so each step that concerns the axe sets it again.
        t.SelectItemId = kStoneAxeId;
        engine::UiImage* cellIcon = bag ? bag->GetSelectedTutorialImage() : nullptr;
        engine::Transform* quick = bag ? bag->GetFastSlotImage() : nullptr;
        GlowEffect(transformOf(cellIcon), GlowTarget::AxeSlot);
        // Locks the whole bag first; the axe's cell and the quick slot are then reopened one by
        // one.
        DisablePanel(transformOf(bag));
        // The axe's cell (its toggle sits on the cell that holds the icon) and the first quick slot.
        if (cellIcon) EnableControl(cellIcon->gameObject().transform().parent());
        EnableControl(quick);
        GlowEffect(quick, GlowTarget::InventorySlot);
        listenNextStep();
        break;
    }
    case TutorialSteps::CloseInventory1: {
        CloseInventory = true;
        UpdateTextPosition({-40, 0}, false);
        if (engine::Text* d = Description.get()) d->setText(Localization::GetText("#TutorStepCloseInventory"));
        // The bag button revealed for opening the menu goes away again, and the frame points at
        // the menu's own close button. It returns in ShowAllObject.
        showObject(o.btnInventory, false);
        engine::Transform* close = menu && menu->CloseButton.get() ? &menu->CloseButton->transform() : nullptr;
        UpdateBack(close, square);
        GradientEffect(close, 0.2f, 0.9f, true);
        HighlightEffect(close, 1.1f, 0.5f, 0.3f);
        break;
    }
    case TutorialSteps::UseAxeFromFastSlot: {
        t.SelectItemId = kStoneAxeId;
        UpdateBack({0, -220}, {2800, 1500}, false);
        UpdateTextPosition({0, 0}, false);
        SceneController* hud = SceneController::instance();
        PanelInventoryFast* quick = hud ? hud->panelInventoryFast.get() : nullptr;
        ShakeEffect(transformOf(quick ? quick->GetItemTransformById(kStoneAxeId) : nullptr));
        break;
    }
    case TutorialSteps::FindTree: {
        UpdateTextPosition({0, 0}, false);
        HideBack();
        HideHand();
        // Jumping and running become available here, for the walk to the tree. OnTargetFind moves
        // this step on.
        showObject(o.BtnJump, true);
        showObject(o.BtnRun, true);
        TargetUI* marker = targetUI.get();
        ShakeEffect(marker && marker->marker.get() ? &marker->marker->gameObject().transform() : nullptr);
        SetToTarget(kTreeWithSticks, TargetUI::TargetAnimationType::Axe);
        break;
    }
    case TutorialSteps::CutTree: {
        UpdateTextPosition({0, 0}, false);
        HideBack();
        HideHand();
        if (engine::Slider* slider = GoalSlider.get()) {
            slider->gameObject().setActive(true);
            // Sets the bar to empty without raising its change callbacks.
            slider->setValueWithoutNotify(0);
        }
        if (engine::Text* g = GoalText.get()) g->setText("0 / " + std::to_string(Goal));
        showObject(o.BtnAction, true);
        showObject(o.BtnJump, true);
        showObject(o.BtnRun, true);
        engine::GameObject* action = o.BtnAction.get();
        // The effect goes to the button's first child, not to the button; the count is checked
        // first because child(0) needs a child to exist.
        HighlightEffect(action && action->transform().childCount() > 0 ? action->transform().child(0) : nullptr,
                        1.2f, 0.5f, 0.2f);
        // The step can end three ways: by the next-step message, by UpdateGoalSlider when nothing
        // remains, or by a lost target, which sends the chain one step back.
        listenNextStep();
        t.neadItem = TutorialManager::NeededItem{"Stick", Goal};
        listenTargetLost();
        // Lets OnTargetLost go to a lower number, which SetStep would otherwise refuse.
        CanBreakStep = true;
        break;
    }
    // End lands here. So would a new step value added without a case of its own, and the tutorial
    // would finish at that point.
    default:
        ShowAllObject();
        break;
    }
}

void TutorialController::ShowAllObject() {
    // SetStep has already done this through leaveStep, but the method is public and can also run
    // without SetStep. A second pass does no harm, as the flags are down by then.
    dropListeners();
    clearQuestTarget();
    if (PanelOption* menu = PanelOption::Instance()) menu->SetEnable(true);
    TutorialManager& t = record();
    // With this set, the next SetTutorial goes to End instead of starting over.
    t.tutorialQuest = true;
    t.isEnable = false;
    const TutorialObjectStruct& o = tutorialObject;
    for (const auto* ref : {&o.PanelSliders, &o.BtnJump, &o.BtnRun, &o.BtnAction, &o.bntbuild, &o.BtnSettings,
                            &o.PanelFastInventory, &o.btnInventory, &o.panelJoystick, &o.CraftButton, &o.MapButton, &o.PetButton})
        showObject(*ref, true);
    // When no tutorial was started in this run both flags are false, and the two buttons stay as
    // the HUD has them. Clearing the flags below keeps a second call from showing them again.
    if (m_rouletteShown) showObject(o.BtnRoulette, true);
    if (m_specialShown) showObject(o.SpecialButton, true);
    m_rouletteShown = m_specialShown = false;
    if (MenuQuestContainer* quests = MenuQuestContainer::Instance()) quests->gameObject().setActive(true);
    showObject(o.btnShareScreen, false);
    showObject(SkipButton, false);
    HideBack();
    HideHand();
    HideText();
    if (TutorialNextStepPanel* n = TextBackNext.get()) n->Hide();
    if (t.AppleQuestTutorialStep == TutorialManager::AppleEnd)
        if (DailyRewardManager* daily = DailyRewardManager::Instance()) daily->Show();
    // The shown HUD has the walking controls: riding needs its own back.
    if (PetKeeper::Instance().pet.isRiding)
        if (PanelInteractionTame* tame = PanelInteractionTame::Instance()) tame->BtnSaddleClick();
    // The invitation to the quest menu, whose tutorial the quest button's tap starts.
    if (t.AppleQuestTutorialStep == TutorialManager::ApplePressQuestMenu) {
        // Has to come after HideText above, because the invitation uses the same text box.
        if (engine::Text* d = Description.get()) d->setText(Localization::GetText("#AppleTutorStep0"));
        UpdateTextPosition({0, 0}, false);
        m_invitation = true;
    }
}

// Takes what is still missing, not what was gathered: with Goal 3, a remaining of 1 shows "2 / 3"
// and moves the bar to about 0.67. The division is done on floats, since whole numbers would give
// 0 until the goal is reached.
void TutorialController::UpdateGoalSlider(int remaining) {
    if (engine::Text* g = GoalText.get())
        g->setText(std::to_string(Goal - remaining) + " / " + std::to_string(Goal));
    engine::Slider* slider = GoalSlider.get();
    if (!slider) {
        // Without a bar there is no tween whose end could move the step on, so it is done here at
        // once.
        if (remaining <= 0 && step() == TutorialSteps::CutTree) NextStep();
        return;
    }
    // The tween may outlast the director or the bar, so the callbacks hold references and check
    // them on each use.
    engine::Ref<TutorialController> self(this);
    engine::Ref<engine::Slider> bar(slider);
    auto tween = engine::Tweens::of(engine()).value(
        [bar] { return bar.get() ? bar->value() : 0.0f; },
        [bar](const float& v) {
            if (engine::Slider* s = bar.get()) s->setValueWithoutNotify(v);
        },
        float(Goal - remaining) / float(Goal), 0.5f);
    // Unscaled time lets the bar fill, and the step end, even while game time is slowed or
    // stopped.
    tween->setEase(engine::Ease::OutExpo).setUnscaled().setTarget(slider);
    // The goal belongs to the tree step: a target lost meanwhile has sent the chain back.
    tween->onComplete([self, remaining] {
        // Each call's tween keeps its own remaining, so one started with 1 left never ends the
        // step. If two finish with 0, the first moves the chain on and the step check stops the
        // second.
        TutorialController* c = self.get();
        if (c && remaining <= 0 && c->step() == TutorialSteps::CutTree) c->NextStep();
    });
}

void TutorialController::ShowGiftTutorial() {
    if (engine::GameObject* g = GiftTutorial.get()) g->setActive(true);
}

// The step's messages ----------------------------------------------------------------------

void TutorialController::listenNextStep() {
    Events::instance().AddListener<EventTutorialNextStep>(this, &TutorialController::OnTutorialNextStep);
    // The flag mirrors the registration. dropListeners removes only what a flag marks, so the two
    // must change together.
    m_hasNextStep = true;
}

void TutorialController::listenTargetFind() {
    Events::instance().AddListener<EventTargetFind>(this, &TutorialController::OnTargetFind);
    m_hasTargetFind = true;
}

void TutorialController::listenTargetLost() {
    Events::instance().AddListener<EventTargetLost>(this, &TutorialController::OnTargetLost);
    m_hasTargetLost = true;
}

void TutorialController::dropListeners() {
    Events& bus = Events::instance();
    if (m_hasNextStep) bus.RemoveListener<EventTutorialNextStep>(this, &TutorialController::OnTutorialNextStep);
    if (m_hasTargetFind) bus.RemoveListener<EventTargetFind>(this, &TutorialController::OnTargetFind);
    if (m_hasTargetLost) bus.RemoveListener<EventTargetLost>(this, &TutorialController::OnTargetLost);
    m_hasNextStep = m_hasTargetFind = m_hasTargetLost = false;
}

void TutorialController::OnTutorialNextStep(const EventTutorialNextStep&) {
    // Removed before NextStep, because the next step may register the same handler again and a
    // later removal would take that new registration away.
    Events::instance().RemoveListener<EventTutorialNextStep>(this, &TutorialController::OnTutorialNextStep);
    m_hasNextStep = false;
    NextStep();
}

void TutorialController::OnTargetFind(const EventTargetFind&) {
    // Returns with the listener still registered, so a later find can still be handled once the
    // apple chain has left this step.
    if (record().AppleQuestTutorialStep == kAppleProgress) return;
    Events::instance().RemoveListener<EventTargetFind>(this, &TutorialController::OnTargetFind);
    m_hasTargetFind = false;
    // Only the tree step moves on when its target is found: the creature the hunt points at is
    // found too, and that must not push an ended main tutorial on.
    if (step() == TutorialSteps::FindTree) NextStep();
}

void TutorialController::OnTargetLost(const EventTargetLost&) {
    Events::instance().RemoveListener<EventTargetLost>(this, &TutorialController::OnTargetLost);
    m_hasTargetLost = false;
    ResetStepValues();
    // Passes SetStep's guard only because the tree step raised CanBreakStep. The lower step is
    // then set up afresh, with its search for the tree.
    SetStep(TutorialSteps(record().TutorialStep - 1));
}

void TutorialController::clearQuestTarget() {
    if (PanelInteraction* action = PanelInteraction::Instance()) action->questTargetPosition = glm::vec3(0);
}

} // namespace Verdane::Interface::Game::Tutorial
