// The quest tutorials the director runs: the rope, which starts with its quest and waits for
// enough leaves and one rope made, and the hunt, which points at a creature to hunt and then
// shows the bag's new resources and eggs.
#include "tutorial/TutorialController.h"

#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialNextStepPanel.h"

#include "base/PlayerItemsTemplate.h"
#include "core/Localization.h"
#include "hud/SceneController.h"
#include "player/MyPlayer.h"
#include "player/TutorialManager.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Verdane::Interface::Game::Tutorial {

namespace {

// These numbers are what the record stores as the rope step, and they are compared by size, so
// their order is the order of play.
enum Rope { RopePrepare = 0, RopeProgress = 1, RopeEnd = 2 };
// The values also choose the text of each step through chainText, so moving one changes which
// message it shows.
enum Hunt { HuntProgress = 0, HuntOpenInventory = 1, HuntResourcesInfo = 2, HuntEggsInfo = 3, HuntCloseMenu = 4, HuntEnd = 5 };
constexpr int kHuntedCreature = 1017; // the spawn data's creature the hunt points at

// Turns an empty reference into a null transform, which the effect methods ignore, so a HUD
// without the button simply gets no glow.
engine::Transform* objectTransform(const engine::Ref<engine::GameObject>& o) {
    return o.get() ? &o->transform() : nullptr;
}

} // namespace

void TutorialController::hideNextPanel() {
    if (TutorialNextStepPanel* n = TextBackNext.get()) n->Hide();
}

void TutorialController::showNextPanel(glm::vec2 position, TutorialStage stage) {
    if (TutorialNextStepPanel* n = TextBackNext.get()) n->Show(position, stage);
}

// Text keys count from 1 while steps count from 0, so hunt step 0 reads "#HuntTutorStep1". Both
// labels are filled because a step may show either the text box or the next panel.
void TutorialController::chainText(const char* prefix, int s) {
    const std::string text = Localization::GetText(prefix + std::to_string(s + 1));
    if (engine::Text* d = DescriptionNext.get()) d->setText(text);
    if (engine::Text* d = Description.get()) d->setText(text);
}

void TutorialController::NextStepRope() {
    // The old effects are cleared first; after SetRopeStep this would remove the glows of the step
    // just entered.
    ResetStepValues();
    SetRopeStep(record().RopeQuestTutorialStep + 1);
}

void TutorialController::SetRopeStep(int s) {
    TutorialManager& t = record();
    // Steps only move forward unless CanBreakStep is set. With step 1 stored, a call for 0 or 1
    // does nothing.
    if (t.RopeQuestTutorialStep >= s && !CanBreakStep) return;
    leaveStep();
    // Stored before the switch because RopePrepare may call NextStepRope at once, and that works
    // out its target from this value.
    t.RopeQuestTutorialStep = s;
    if (s == RopePrepare || s == RopeProgress) TutorialAnalytics::StartStep(TutorialAnalytics::Rope, s);
    stopAllRoutines();
    switch (s) {
    case RopePrepare: {
        const PlayerItemsTemplate* leaf = MyPlayer::instance().items.GetItemWithName("Leaf");
        // Five leaves are enough to move on immediately. With fewer, the chain stays here until
        // NextStepRope is called again.
        if (leaf && leaf->itemCount > 4) NextStepRope();
        break;
    }
    case RopeProgress:
        GlowEffect(objectTransform(tutorialObject.CraftButton), GlowTarget::InventoryMenu);
        GlowEffect(objectTransform(tutorialObject.btnInventory), GlowTarget::InventoryButton);
        // Names one rope as the item this step is waiting for.
        t.neadItem = TutorialManager::NeededItem{"Rope", 1};
        hideNextPanel();
        break;
    case RopeEnd:
        hideNextPanel();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Rope);
        break;
    default:
        break; // a later start of its quest moves it past its end, where nothing runs
    }
}

void TutorialController::NextStepHunt() {
    ResetStepValues();
    SetHuntStep(record().HuntQuestTutorialStep + 1);
}

void TutorialController::SetHuntStep(int s) {
    TutorialManager& t = record();
    if (t.HuntQuestTutorialStep >= s && !CanBreakStep) return;
    leaveStep();
    t.HuntQuestTutorialStep = s;
    // Steps past the end have no text to look up.
    if (s <= HuntEnd) chainText("#HuntTutorStep", s);
    // The end is not reported as a started step; its case below closes the chain with EndSteps.
    if (s >= HuntProgress && s < HuntEnd) TutorialAnalytics::StartStep(TutorialAnalytics::Hunt, s);
    // Ends the creature search of an earlier step. It must come before the switch, where
    // HuntProgress starts a new search that would otherwise be stopped too.
    stopAllRoutines();
    const glm::vec2 square{1500, 1500};
    switch (s) {
    case HuntProgress:
        hideNextPanel();
        SetToTargetAnimal(kHuntedCreature);
        break;
    case HuntOpenInventory:
        UpdateBack({0, -220}, {2900, 1500}, false);
        UpdateTextPosition({0, 0}, false);
        GlowEffect(objectTransform(tutorialObject.btnInventory), GlowTarget::InventoryButton);
        break;
    case HuntResourcesInfo:
        // These two steps are read, not acted out, so the next panel with the Hunt stage carries
        // the player on.
        showNextPanel({0, -250}, TutorialStage::Hunt);
        HideText();
        UpdateBack({-70, 40}, {2300, 1500}, false);
        break;
    case HuntEggsInfo:
        UpdateBack({-70, 40}, {2300, 1500}, false);
        showNextPanel({0, -250}, TutorialStage::Hunt);
        break;
    case HuntCloseMenu:
        UpdateBack({320, 240}, square, false);
        hideNextPanel();
        UpdateTextPosition({0, -250}, false);
        break;
    case HuntEnd:
        HideBack();
        HideText();
        hideNextPanel();
        TutorialAnalytics::EndSteps(TutorialAnalytics::Hunt);
        break;
    default:
        break;
    }
}

} // namespace Verdane::Interface::Game::Tutorial
