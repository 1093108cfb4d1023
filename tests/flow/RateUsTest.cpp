// The rate-us prompt over the game: raised by its message until the player has rated, the stars
// chosen through the interface, and the rating kept, reported and sent to the store page.
#include "flow/GameRunState.h"
#include "game/GameScenes.h"

#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

class RateUs : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the scene is loaded, so the prompt starts from a fresh run with no rating
        // kept; TearDown leaves that run again.
        game_run_state::startFresh();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene("UI_Other", engine::LoadSceneMode::Additive));
        h.frames(2);
    }
    void TearDown() override { game_run_state::leave(); }
    engine::testing::Harness h;
    // Declared after the harness because it is built from its engine, and members are constructed
    // in the order of declaration.
    engine::UiDriver ui{h.engine()};
    FakeLinkOpener links;
    FakeAnalytics analytics;
    const std::string box = "SceneOther/RateUs/Box";
};

TEST_F(RateUs, OneStarIsKeptReportedAndStillOpensTheReviewPageAndThePromptDoesNotComeBack) {
    // -1 means not rated yet, the state in which the message may raise the prompt.
    ASSERT_EQ(MyGameManager::rateUs(), -1);
    WorldEvents::ShowRateUs();
    h.frames(1);
    ASSERT_TRUE(ui.active("SceneOther/RateUs"));
    EXPECT_FALSE(ui.interactable(box + "/Rate")) << "no star chosen yet";
    // Four stars are chosen first and then one, to show that a later choice replaces the earlier:
    // Star2 has to go dark again.
    ASSERT_TRUE(ui.click(box + "/Star4")) << ui.lastError();
    EXPECT_TRUE(ui.active(box + "/Star4/On"));
    EXPECT_FALSE(ui.active(box + "/Star5/On"));
    ASSERT_TRUE(ui.click(box + "/Star1")) << ui.lastError();
    EXPECT_TRUE(ui.active(box + "/Star1/On"));
    EXPECT_FALSE(ui.active(box + "/Star2/On"));
    EXPECT_EQ(ui.text(box + "/Description"), Localization::GetText("#RateStar1"));
    ASSERT_TRUE(ui.click(box + "/Rate")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneOther/RateUs"));
    EXPECT_EQ(MyGameManager::rateUs(), 1);
    // The whole list is compared, so a second report or a different one fails as well.
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"Rate Us/Star 1/1"});
    EXPECT_EQ(links.calls, std::vector<std::string>{"review"});

    // The rating is now 1 instead of -1, so the same message must leave the prompt hidden.
    WorldEvents::ShowRateUs();
    h.frames(1);
    EXPECT_FALSE(ui.active("SceneOther/RateUs"));
}

} // namespace
