// The two quest-window tutorials the director runs: the quest menu (named after the apple quest
// it explains), which a new game invites to and which walks the journal, the quest window and
// the walk to an apple tree; and eating, which starts with its quest and points at the food bar,
// the quest window and the apple in the bag.
#include "tutorial/TutorialController.h"

#include "tutorial/TutorialAnalytics.h"

#include "base/PlayerItemsTemplate.h"
#include "hud/MenuQuestContainer.h"
#include "hud/SceneController.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Verdane::Interface::Game::Tutorial {

namespace {

enum Apple {
    PressQuestMenu = 0,
    SelectQuestInfo = 1,
    QuestConditionInfo = 2,
    QuestRewardInfo = 3,
    CloseQuest = 4,
    Progress = 5,
    PressArrow = 6,
    PressQuestIcon = 7,
    ClaimReward = 8,
    FinalStep = 9,
    AppleEnd = 10
};
enum Energy { LowEnergy = 0, OpenQuest = 1, AcceptQuest = 2, EnergyProgress = 3, EnergyClaimReward = 4, EnergyEnd = 5 };
constexpr int kAppleTree = 2; // the spawn data's bush that gives apples
constexpr int kAppleId = 28;  // the item table's apple

engine::Transform* questButton() {
    MenuQuestContainer* b = MenuQuestContainer::Instance();
    return b ? &b->gameObject().transform() : nullptr;
}

} // namespace

int TutorialController::AppleQuestStep() const {
    return record().AppleQuestTutorialStep;
}

int TutorialController::EnergyQuestStep() const {
    return record().EnergyQuestTutorialStep;
}

void TutorialController::NextStepQuest() {
    ResetStepValues();
    SetQuestStep(record().AppleQuestTutorialStep + 1);
}

void TutorialController::SetQuestStep(int s) {
    TutorialManager& t = record();
    if (t.AppleQuestTutorialStep >= s && !CanBreakStep) return;
    leaveStep();
    t.AppleQuestTutorialStep = s;
    if (s <= AppleEnd) chainText("#AppleTutorStep", s);
    if (s >= PressQuestMenu && s < AppleEnd) TutorialAnalytics::StartStep(TutorialAnalytics::Apple, s);
    stopAllRoutines();
    switch (s) {
    case PressQuestMenu:
        break; // the end of the main tutorial shows the invitation
    case SelectQuestInfo:
        UpdateBack({-50, 110}, {3000, 800}, false);
        UpdateTextPosition({0, -220}, false);
        break;
    case QuestConditionInfo:
        HideText();
        HideBack();
        showNextPanel({0, -270}, TutorialStage::Apple);
        afterSecond(&TutorialManager::AppleQuestTutorialStep, s, [this] { UpdateBack({20, 30}, {3000, 800}, false); });
        break;
    case QuestRewardInfo:
        NextStepQuest();
        break;
    case CloseQuest:
        UpdateBack({270, 220}, {1500, 1500}, false);
        hideNextPanel();
        UpdateTextPosition({0, -200}, false);
        break;
    case Progress: {
        HideBack();
        // The walk's text comes back when the journal closes; the marker leads to an apple tree.
        UpdateTextPosition({0, 0}, false);
        HideText();
        TargetUI* marker = targetUI.get();
        ShakeEffect(marker && marker->marker.get() ? &marker->marker->gameObject().transform() : nullptr);
        SetToTarget(kAppleTree, TargetUI::TargetAnimationType::Leaf);
        break;
    }
    case PressArrow:
        SetQuestStep(FinalStep);
        break;
    case PressQuestIcon: {
        NextStepQuest();
        UpdateBack({-370, -70}, {1900, 1500}, false);
        UpdateTextPosition({0, 1}, false);
        DisablePanel(questButton());
        if (SceneController* hud = SceneController::instance()) DisablePanel(&hud->gameObject().transform());
        // The HUD lists no quest boxes: the quest button stands for the apple quest's box.
        EnableControl(questButton());
        if (MenuQuestContainer* b = MenuQuestContainer::Instance()) b->StartMenuShakeAnimation();
        break;
    }
    case ClaimReward:
        UpdateTextPosition({0, 0}, false);
        HideBack();
        afterSecond(&TutorialManager::AppleQuestTutorialStep, s, [this] { UpdateBack({50, -170}, {3000, 800}, false); });
        break;
    case FinalStep:
        HideText();
        HideBack();
        showNextPanel({0, 0}, TutorialStage::Apple);
        break;
    case AppleEnd:
        hideNextPanel();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Apple);
        break;
    default:
        break; // past its end nothing runs
    }
}

void TutorialController::NextStepEnergy() {
    ResetStepValues();
    SetEnergyStep(record().EnergyQuestTutorialStep + 1);
}

void TutorialController::FinishEnergy() {
    ResetStepValues();
    SetEnergyStep(EnergyEnd);
}

void TutorialController::SetEnergyStep(int s) {
    TutorialManager& t = record();
    if (t.EnergyQuestTutorialStep >= s && !CanBreakStep) return;
    leaveStep();
    t.EnergyQuestTutorialStep = s;
    if (s <= EnergyEnd) chainText("#EnergyTutorStep", s);
    if (s >= LowEnergy && s < EnergyEnd) TutorialAnalytics::StartStep(TutorialAnalytics::Energy, s);
    stopAllRoutines();
    switch (s) {
    case LowEnergy:
        // The frame falls on the stat bars at the top left.
        UpdateBack({-270, 250}, {2000, 2000}, false);
        showNextPanel({0, -270}, TutorialStage::Energy);
        break;
    case OpenQuest:
        // Only the quest button, which sits among the HUD's controls, is left to tap.
        if (SceneController* hud = SceneController::instance()) DisablePanel(&hud->gameObject().transform());
        EnableControl(questButton());
        if (MenuQuestContainer* b = MenuQuestContainer::Instance()) b->StartMenuShakeAnimation();
        HideBack();
        hideNextPanel();
        break;
    case AcceptQuest:
        HideBack();
        afterSecond(&TutorialManager::EnergyQuestTutorialStep, s, [this] {
            UpdateBack({20, 30}, {3000, 800}, false);
            showNextPanel({0, -270}, TutorialStage::Energy);
        });
        break;
    case EnergyProgress: {
        HideBack();
        hideNextPanel();
        GlowEffect(tutorialObject.btnInventory.get() ? &tutorialObject.btnInventory->transform() : nullptr,
                   GlowTarget::InventoryButton);
        t.SelectItemId = kAppleId;
        const PlayerItemsTemplate* apple = MyPlayer::instance().items.GetItemWithName("Apple");
        if (!apple || apple->itemCount <= 0) MyPlayer::instance().AddItemForced("Apple", 1);
        break;
    }
    case EnergyClaimReward:
        hideNextPanel();
        NextStepEnergy();
        break;
    case EnergyEnd:
        hideNextPanel();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Energy);
        break;
    default:
        break;
    }
}

void TutorialController::afterSecond(int TutorialManager::*chain, int s, std::function<void()> then) {
    startRoutine(waitSecond(chain, s, std::move(then)));
}

engine::Routine TutorialController::waitSecond(int TutorialManager::*chain, int s, std::function<void()> then) {
    co_await engine::waitRealSeconds(1);
    if (record().*chain == s && then) then();
}

} // namespace Verdane::Interface::Game::Tutorial
