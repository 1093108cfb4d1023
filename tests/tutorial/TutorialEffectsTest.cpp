// The director's toolkit on the tutorial's own overlay, without an island: the frame's aspect
// correction, the panel locks, the glows and shakes and what the step change clears, the hand
// in a paused game and the step handlers that end with their step.
#include "tutorial/HandTween.h"
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialSteps.h"

#include "core/WorldEvents.h"
#include "game/GameComponents.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "flow/GameRunState.h"
#include "support/FakeServices.h"

#include "core/ParseObjects.h"
#include "items/RecipeCollection.h"
#include "engine/ui/UiDriver.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace {

using Verdane::Interface::Game::Tutorial::GlowTarget;
using Verdane::Interface::Game::Tutorial::HandTween;
using Verdane::Interface::Game::Tutorial::SceneTutorial;
using Verdane::Interface::Game::Tutorial::TutorialSteps;
using Director = Verdane::Interface::Game::Tutorial::TutorialController;

// Gives each test a harness, a fresh run state and the loaded overlay, with d as the director that
// SceneTutorial holds. Tests call the director directly or raise WorldEvents, then read the step
// numbers in MyPlayer's tutorial, the overlay's objects or the recorded analytics calls.
class TutorialEffects : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        // Registered ahead of the load below, since the overlay brings the SceneTutorial that d is
        // taken from.
        RegisterGameComponents();
        // Twice as wide as high once the overlay's canvas has scaled.
        engine::UiSystem::of(h.engine()).setScreenSize({2000, 1000});
        overlay = engine::UiLayout::load(h.engine(), "ui/UI_Tutorial");
        ASSERT_NE(overlay, nullptr);
        screen = h->createObject("Screen");
        screen->addComponent<engine::RectTransform>()->setAnchors({0, 0}, {1, 1});
        // The overlay gets two frames to start and lay itself out before the director is looked
        // up.
        h.frames(2);
        d = SceneTutorial::instance() ? SceneTutorial::instance()->tutorialController.get() : nullptr;
        // A fatal failure in SetUp keeps the test body from running, so the tests use d without
        // checking it.
        ASSERT_NE(d, nullptr);
        // The opening tutorial counts as not yet done. The rope and hunt tests set this to true,
        // because they come after it.
        MyPlayer::instance().tutorial.tutorialQuest = false;
    }
    void TearDown() override { game_run_state::leave(); }

    /// A button of its own in the overlay, at a place of the overlay.
    engine::GameObject* button(const char* name, glm::vec2 at, engine::Transform* parent) {
        // The name matters to the glow test, which looks for a copy called "Glow-" plus the
        // element's name.
        engine::GameObject* o = h->createObject(name, parent);
        auto* r = o->addComponent<engine::RectTransform>();
        r->setSizeDelta({80, 40});
        r->setAnchoredPosition(at);
        o->addComponent<engine::UiImage>();
        o->addComponent<engine::Button>();
        return o;
    }
    engine::RectTransform& back() { return *d->Back.get(); }

    // Matches the whole recorded call, so a longer name that merely contains the event does not
    // count.
    bool sent(const std::string& event) const {
        return std::find(analytics.calls.begin(), analytics.calls.end(), event) != analytics.calls.end();
    }

    // Declared first, so the engine is built before the other members and outlives them. The
    // pointers below are not deleted by the fixture.
    engine::testing::Harness h;
    FakeAnalytics analytics;
    engine::GameObject* overlay = nullptr;
    engine::GameObject* screen = nullptr;
    Director* d = nullptr;
};

TEST_F(TutorialEffects, TheFrameIsCorrectedForTheScreensShapeExceptOverAnElement) {
    // The numbers below hold only at this shape: heights are multiplied by 1.7 / 2 = 0.85, widths
    // are left alone.
    ASSERT_NEAR(d->gameObject().getComponent<engine::RectTransform>()->rect().size.x /
                    d->gameObject().getComponent<engine::RectTransform>()->rect().size.y,
                2.0f, 0.01f);
    // The last argument puts the frame in place at once, which is why no frame runs before the
    // checks. The height becomes 1000 x 0.85 = 850.
    d->UpdateBack({30, 100}, {1000, 1000}, false);
    EXPECT_NEAR(back().anchoredPosition().x, 30, 0.5f);
    EXPECT_NEAR(back().anchoredPosition().y, 85, 0.5f) << "100 x 1.7 / 2";
    EXPECT_NEAR(back().sizeDelta().y, 850, 0.5f);
    EXPECT_NEAR(back().sizeDelta().x, 1000, 0.5f);

    engine::GameObject* target = button("Target", {-200, 120}, &d->gameObject().transform());
    h.frames(2);
    // Given an element, the frame takes its position from it uncorrected, so y stays 120 and not
    // 102. The size still shrinks, 1500 x 0.85 = 1275.
    d->UpdateBack(&target->transform(), {1500, 1500});
    h.runRealSeconds(1); // the frame glides there
    EXPECT_NEAR(back().anchoredPosition().x, -200, 1) << "over the element";
    EXPECT_NEAR(back().anchoredPosition().y, 120, 1) << "keeping the element's own height";
    EXPECT_NEAR(back().sizeDelta().y, 1275, 1) << "the size is corrected all the same";
}

TEST_F(TutorialEffects, ALockReleasedGivesEachControlBackWhatItWas) {
    engine::GameObject* panel = h->createObject("Panel", &d->gameObject().transform());
    panel->addComponent<engine::RectTransform>();
    auto* open = button("Open", {0, 0}, &panel->transform())->getComponent<engine::Button>();
    auto* shut = button("Shut", {100, 0}, &panel->transform())->getComponent<engine::Button>();
    auto* allowed = button("Allowed", {200, 0}, &panel->transform())->getComponent<engine::Button>();
    // Has to come before the lock, which remembers the state it finds: open on, shut off, allowed
    // on.
    shut->setInteractable(false); // the screen's own rule
    d->DisablePanel(&panel->transform());
    // Lifts one control out of the locked panel; the reset below must still account for it.
    d->EnableControl(&allowed->gameObject().transform());
    EXPECT_FALSE(open->interactable());
    EXPECT_FALSE(shut->interactable());
    EXPECT_TRUE(allowed->interactable()) << "the one control the step wants";
    // A reset that simply switched everything on would pass for open and allowed but fail for
    // shut.
    d->ResetStepValues();
    EXPECT_TRUE(open->interactable());
    EXPECT_FALSE(shut->interactable()) << "a control its screen had switched off stays off";
    EXPECT_TRUE(allowed->interactable());
    EXPECT_EQ(d->lockedCount(), 0u);
    d->DisablePanel(nullptr); // a step whose panel is missing
    EXPECT_EQ(d->lockedCount(), 0u);
}

TEST_F(TutorialEffects, GlowsKeepTheirOwnLooksAndEveryEffectGoesAtTheStepChange) {
    engine::Transform& at = d->gameObject().transform();
    engine::GameObject* slot = button("Slot", {-100, 0}, &at);
    engine::GameObject* cell = button("Cell", {100, 0}, &at);
    engine::GameObject* shaken = button("Shaken", {0, 100}, &at);
    h.frames(2);
    // The missing element must not leave an entry in the count either, or the 2 expected below
    // would be 3.
    d->GlowEffect(nullptr, GlowTarget::AxeSlot); // a missing element: nothing
    EXPECT_EQ(d->glowCount(), 0u);
    d->GlowEffect(&slot->transform(), GlowTarget::InventorySlot);
    d->GlowEffect(&cell->transform(), GlowTarget::AxeSlot);
    ASSERT_EQ(d->glowCount(), 2u);
    engine::Transform* slotGlow = at.find("Glow-Slot");
    engine::Transform* cellGlow = at.find("Glow-Cell");
    ASSERT_TRUE(slotGlow && cellGlow) << "each glow stands behind its own element";
    // Siblings are drawn in order, so the lower index puts the glow behind its element.
    EXPECT_LT(slotGlow->siblingIndex(), slot->transform().siblingIndex());
    // The target kind chooses the colour: InventorySlot takes GlowFastSlotColor and AxeSlot takes
    // GlowAxeSlotColor.
    EXPECT_EQ(slotGlow->gameObject().getComponent<engine::UiImage>()->colour(), d->GlowFastSlotColor);
    EXPECT_EQ(cellGlow->gameObject().getComponent<engine::UiImage>()->colour(), d->GlowAxeSlotColor);
    EXPECT_NE(at.find("Glow"), nullptr) << "the template stays where the scene put it";

    d->ShakeEffect(&shaken->transform());
    d->ShakeEffect(nullptr);
    d->HighlightEffect(nullptr, 1.1f, 0.5f, 0.2f);
    // The shake must be visibly under way at this point, or the checks after the reset would prove
    // nothing.
    h.runRealSeconds(1.2); // into the shake's punch
    EXPECT_NE(shaken->transform().localScale(), glm::vec3(1));
    d->ResetStepValues();
    // The count drops at once, while the copies themselves are looked for only after two more
    // frames.
    EXPECT_EQ(d->glowCount(), 0u);
    h.frames(2);
    EXPECT_EQ(at.find("Glow-Slot"), nullptr) << "the copies are gone";
    EXPECT_EQ(shaken->transform().localScale(), glm::vec3(1));
    // glm takes w first, so this is the identity rotation.
    EXPECT_EQ(shaken->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(slot->transform().localScale(), glm::vec3(1)) << "the glowing element is back too";
    // Waits on in case a tween survived the reset and would move the element again later.
    h.runRealSeconds(1);
    EXPECT_EQ(shaken->transform().localScale(), glm::vec3(1)) << "no shake comes back";
}

TEST_F(TutorialEffects, TheHandSwingsOnInAPausedGame) {
    HandTween* hand = d->Hand.get();
    ASSERT_NE(hand, nullptr);
    d->UpdateHand({0, 0, 0}, {0, 0}, {0, 30}, true, true);
    // With game time stopped, only a timer fed by real time can advance.
    h->time().setTimeScale(0);
    const float before = hand->timer;
    h.frames(3);
    // Each frame adds speed x 0.08, so three frames add 0.24 times the speed.
    EXPECT_NEAR(hand->timer - before, 3 * hand->speed * 0.08f, 1e-4f);
    h->time().setTimeScale(1);
}

TEST_F(TutorialEffects, AStepsHandlersEndWithItSoAStrayMessageMovesNothing) {
    TutorialManager& t = MyPlayer::instance().tutorial;
    d->SetStep(TutorialSteps::CraftAxe); // waits for the tutorial's next-step message
    ASSERT_EQ(t.TutorialStep, int(TutorialSteps::CraftAxe));
    // The first message moves CraftAxe on to CraftInfo and should take the handler away. The
    // second then finds nobody listening; a handler left behind would skip a step the player has
    // not seen.
    WorldEvents::TutorialNextStep();
    EXPECT_EQ(t.TutorialStep, int(TutorialSteps::CraftInfo));
    WorldEvents::TutorialNextStep();
    EXPECT_EQ(t.TutorialStep, int(TutorialSteps::CraftInfo)) << "the handler went with its step";

    d->SetStep(TutorialSteps::CutTree); // waits for the sticks, and for the target lost
    // Leaves CutTree before either of its messages has come, so its handlers must go by the step
    // change alone.
    d->SetStep(TutorialSteps::ResourcesInfo);
    d->NextStep(); // the last message: the end
    EXPECT_TRUE(t.tutorialQuest);
    EXPECT_FALSE(t.isEnable);
    // These are raised after the end to catch any handler left from the steps passed through
    // above.
    WorldEvents::TutorialNextStep();
    WorldEvents::TargetLost();
    EXPECT_EQ(t.TutorialStep, int(TutorialSteps::BuilderMode)) << "an ended tutorial stays ended";

    // CameraMovement lies before BuilderMode, so SetStep ignores the request.
    d->SetStep(TutorialSteps::CameraMovement);
    EXPECT_EQ(t.TutorialStep, int(TutorialSteps::BuilderMode)) << "the chain goes only forward";
}

// The quest engine starts "quest_003": the rope tutorial passes its waiting step at once for a
// player who already has five leaves, and ends with the rope made.
TEST_F(TutorialEffects, TheRopeTutorialWaitsForLeavesAndEndsWithTheRopeMade) {
    MyPlayer& p = MyPlayer::instance();
    p.tutorial.tutorialQuest = true; // after the opening tutorial
    // The leaves must be in the bag before the rope tutorial starts, for the waiting step to find
    // them.
    p.AddItem("Leaf", 5, true);
    // One call passes through two steps: step 0 starts, finds its leaves and gives way to step 1,
    // so both start events are sent.
    d->NextStepRope();
    EXPECT_EQ(p.tutorial.RopeQuestTutorialStep, 1) << "enough leaves: straight on to the rope";
    EXPECT_TRUE(sent("TutorialRope/Step_0/Start"));
    EXPECT_TRUE(sent("TutorialRope/Step_1/Start"));
    ASSERT_TRUE(p.tutorial.neadItem);
    EXPECT_EQ(p.tutorial.neadItem->name, "Rope");
    const RecipeTemplate* rope = ParseObjects::instance().recipes()->GetRecipe("Rope");
    ASSERT_NE(rope, nullptr);
    // No NextStepRope call follows: crafting the item itself has to carry the tutorial from step 1
    // to its end at 2.
    ASSERT_TRUE(p.CraftItem(rope, 1));
    EXPECT_EQ(p.tutorial.RopeQuestTutorialStep, 2);
    EXPECT_TRUE(sent("TutorialRope/End/End"));
    // A fresh game has -1 here, and the rope steps keep their count in a field of their own.
    EXPECT_EQ(p.tutorial.TutorialStep, -1) << "the main tutorial is not touched";
}

// "quest_006" starts the hunt; the kill of its creature, the bag button, two panels and the
// menu's close take it to its end.
TEST_F(TutorialEffects, TheHuntTutorialGoesFromTheHuntThroughTheBagToItsEnd) {
    MyPlayer& p = MyPlayer::instance();
    p.tutorial.tutorialQuest = true;
    engine::UiDriver ui{h.engine()};
    // Here the test makes the NextStepHunt calls itself, in place of the quest, the kill and the
    // bag button.
    d->NextStepHunt(); // the quest starts
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 0);
    WorldEvents::TargetFind(); // the marker reaches the creature
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 0) << "only its kill moves the hunt on";
    EXPECT_EQ(p.tutorial.TutorialStep, -1) << "and the ended main tutorial stays where it is";
    d->NextStepHunt(); // the creature killed
    d->NextStepHunt(); // the bag opened
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 2);
    // Gives the panel time to come up, since the driver can only click what is active.
    h.frames(30);
    ASSERT_TRUE(ui.active("SceneTutorial/Tutorial/NextStep")) << "the resources are explained";
    EXPECT_FALSE(ui.text("SceneTutorial/Tutorial/NextStep/Description").empty());
    ASSERT_TRUE(ui.click("SceneTutorial/Tutorial/NextStep/Next")) << ui.lastError();
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 3);
    // The same button path serves the second panel, so it too gets time to appear before the
    // click.
    h.frames(30);
    ASSERT_TRUE(ui.click("SceneTutorial/Tutorial/NextStep/Next")) << ui.lastError();
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 4);
    EXPECT_FALSE(ui.active("SceneTutorial/Tutorial/NextStep"));
    d->NextStepHunt(); // the menu closed
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 5);
    // Steps 0 to 4 each report a start; step 5 is the end and reports that instead.
    for (int s = 0; s <= 4; ++s)
        EXPECT_TRUE(sent("TutorialHunt/Step_" + std::to_string(s) + "/Start")) << s;
    EXPECT_TRUE(sent("TutorialHunt/End/End"));
    d->NextStepHunt(); // its quest again, later
    // The counter still rises past the end, from 5 to 6, but the end event must not be sent twice.
    EXPECT_EQ(p.tutorial.HuntQuestTutorialStep, 6);
    EXPECT_EQ(std::count(analytics.calls.begin(), analytics.calls.end(), "TutorialHunt/End/End"), 1);
}

} // namespace
