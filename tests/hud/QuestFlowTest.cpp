// Quests in the game a player starts: a new game from the menu, the first quest under way, an
// apple gathered from a bush through the action button completing it, its reward paid, and the
// quest state read back from its file.
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelInteraction.h"
#include "items/Balance.h"
#include "quests/AtomicActionChecker.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/IncendentChecker.h"
#include "world/ResourceObject.h"
#include "world/SceneIsland.h"

#include "base/LoadSaveHelper.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include "flow/GameRunState.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using Verdane::Incendent::AtomicActionChecker;
using Verdane::Incendent::CurrentIncendentsCollection;

// Path prefix of the main menu's buttons; a button's own name, such as "/NewGame", is appended to
// it.
constexpr const char* kButtons = "SceneMenu/Windows/MainMenu/NormalType";
// The ResourceObject typeId that standByAnAppleBush accepts; a bush of another type is passed
// over.
constexpr int kAppleBush = 2;

class QuestFlow : public ::testing::Test {
protected:
    // The run state and the action log are static, so both are emptied before the scenes are
    // registered; otherwise actions logged by an earlier test could count towards this one's
    // quest.
    void SetUp() override {
        game_run_state::startFresh();
        AtomicActionChecker::ResetLog();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    // Pending writes are waited out first, so that no save is still being written when the run
    // state is left.
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        AtomicActionChecker::ResetLog();
        game_run_state::leave();
    }
    /// Stands the character two units off the nearest apple bush, facing it, until the action
    /// button has it.
    PanelInteraction* standByAnAppleBush() {
        ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
        PanelInteraction* action = PanelInteraction::Instance();
        if (!character || !action) return nullptr;
        ResourceObject* bush = nullptr;
        const glm::vec3 at = SceneIsland::instance()->position();
        // Keeps the active apple bush nearest to the start point. Inactive ones are skipped, so a
        // later call can settle on another bush once a picked one has been switched off.
        for (ResourceObject* r : h->findObjectsOfType<ResourceObject>()) {
            if (r->typeId != kAppleBush || !r->gameObject().activeInHierarchy()) continue;
            if (!bush || glm::length(r->gameObject().transform().position() - at) <
                             glm::length(bush->gameObject().transform().position() - at))
                bush = r;
        }
        if (!bush) return nullptr;
        const glm::vec3 target = bush->gameObject().transform().position();
        // The offset points from the bush back to the start point, flattened and cut to two units.
        // With the start at (10, 1, 0) and the bush at (4, 0, 0) it goes from (6, 1, 0) through
        // (6, 0, 0) to (2, 0, 0). A start point straight above the bush has no direction to
        // normalize, so a fixed offset along -z stands in.
        glm::vec3 off = at - target;
        off.y = 0;
        off = glm::length(off) > 0 ? glm::normalize(off) * 2.f : glm::vec3(0, 0, -2);
        // The angle about y that turns +z towards the bush, hence the negated offset: for (2, 0,
        // 0) it is -90 degrees, which faces -x.
        const float yaw = std::atan2(-off.x, -off.z);
        // Arrives one unit above the bush's height, so the character has to land; the wait for
        // isGrounded below covers that.
        SceneIsland::instance()->Teleport(target + off + glm::vec3(0, 1, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        if (!h.runUntil([&] { return action->checkResult == PanelInteraction::CheckResult::Resource; }, 300))
            return nullptr;
        // Callers click straight after this returns, so the character must be standing and the
        // previous action finished. Either wait running out gives null, just like finding no bush.
        if (!h.runUntil([&] { return character->isGrounded && !action->isBusy; }, 600)) return nullptr;
        return action;
    }
    static int apples() { return MyPlayer::instance().items.GetItemCountByTemplateId("Apple"); }
    // Asks for the current collection at each call instead of keeping a reference, so that calls
    // after Reset see the newly read one.
    CurrentIncendentsCollection& quests() { return CurrentIncendentsCollection::Current(); }

    engine::testing::Harness h;
    // Built from h.engine(), so it must stay declared after h.
    engine::UiDriver ui{h.engine()};
};

TEST_F(QuestFlow, TheFirstQuestRunsOnTheIslandAnAppleCompletesItAndItsRewardIsPaidAndSaved) {
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.runRealSeconds(3);
    ASSERT_TRUE(ui.click(std::string(kButtons) + "/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    skipTutorial(ui);
    ASSERT_NE(Verdane::Incendent::IncendentChecker::Instance(), nullptr) << "the island's quest scene runs the engine";
    h.runRealSeconds(2);
    ASSERT_TRUE(CurrentIncendentsCollection::Contains(quests().GetStarted(), "quest_001"))
        << "the first quest is under way";

    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    ASSERT_TRUE(character && h.runUntil([&] { return character->isGrounded; }, 600));
    PanelInteraction* action = standByAnAppleBush();
    ASSERT_NE(action, nullptr) << "an apple bush on the island";
    // Taken before the first pick, because the reward is paid as soon as the quest completes and
    // the check below wants an exact difference of 20.
    const float gold = Balance::golds();
    // A bush gives leaves too: it is picked until an apple comes.
    const int before = apples();
    // At most twelve picks, ending at the first one that changes the apple count.
    for (int hit = 0; hit < 12 && apples() == before; ++hit) {
        ASSERT_TRUE(ui.click("SceneController/Controls/Action/Button")) << ui.lastError();
        // The result is dropped on purpose: a pick that does not finish in time only costs one of
        // the twelve tries, and the apple count after the loop decides.
        h.runUntil([&] { return !action->isBusy; }, 600);
        h.frames(10);
        // Runs after the third, sixth, ninth and twelfth pick (hit 2, 5, 8 and 11).
        if (hit % 3 == 2) action = standByAnAppleBush(); // a used-up bush gives way to the next
        // Null means no bush could be reached. Leaving here keeps the next round's wait from
        // dereferencing it.
        if (!action) break;
    }
    ASSERT_GT(apples(), before) << "an apple picked";
    h.runRealSeconds(2);
    ASSERT_TRUE(CurrentIncendentsCollection::Contains(quests().GetCompleted(), "quest_001"));
    const Incendent* done = CurrentIncendentsCollection::Find(quests().GetCompleted(), "quest_001");
    ASSERT_TRUE(done->Quest && done->Quest->Claimed);
    // A lower bound, since one pick may bring more than one apple: starting from 0, one picked and
    // two paid make 3.
    EXPECT_GE(apples(), before + 3) << "the apple picked and the reward's two";
    EXPECT_EQ(Balance::golds(), gold + 20) << "the reward's gold";
    h.runRealSeconds(2);
    EXPECT_TRUE(CurrentIncendentsCollection::Contains(quests().GetStarted(), "quest_002")) << "the chain goes on";

    // The payout saved the slot and the quest state with it.
    Verdane::LoadSaveHelper::WaitForWrites();
    // Drops the quest state held in memory once the file is complete. The quest is then looked up
    // afresh rather than through done, so the checks below judge what was saved.
    CurrentIncendentsCollection::Reset();
    const Incendent* read = CurrentIncendentsCollection::Find(quests().GetCompleted(), "quest_001");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Quest && read->Quest->Claimed);
}

} // namespace
