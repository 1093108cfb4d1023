// The main menu and every window a player opens from it, in a game booted from the first scene,
// held to the layout check (engine/ui/UiLayoutCheck.h) at 1280x720, 1024x768 and 1920x1080: the
// menu itself, the load and new-game windows with the questions a new game asks, the message
// box, the info window, the menu's offer and the daily reward, the last two over everything.
#include "economy/DailyReward.h"
#include "economy/DailyRewardWindow.h"
#include "flow/MessageBox.h"
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "services/PanelShare.h"

#include "core/MyNetworkTime.h"
#include "core/NISTDate.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "flow/GameRunState.h"
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include <string>

namespace {

constexpr const char* kMain = "SceneMenu/Windows/MainMenu";
const std::string kButtons = std::string(kMain) + "/NormalType";
const std::string kNewGame = std::string(kMain) + "/PanelNewGame";

class MenuScreenLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_NO_FATAL_FAILURE(menuUp());
    }
    void TearDown() override {
        SaveController::WaitForWrites();
        game_run_state::leave();
    }
    void menuUp() {
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3); // the staged appearance and the splash
        ASSERT_TRUE(ui.active(kButtons + "/NewGame"));
    }
    /// A game in slot 1, so the menu offers Continue and Load and a new game asks for a slot.
    void aSavedGame() {
        click(kButtons + "/NewGame");
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        skipTutorial(ui);
        click("SceneController/Controls/MenuButton");
        click("SceneOption/PanelOption/Settings/SaveAndExit");
        SaveController::WaitForWrites();
        ASSERT_NO_FATAL_FAILURE(menuUp());
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    void expectClean(const std::string& screen, const engine::UiLayoutCheckOptions& options = {}) {
        const std::string faults = test_support::layoutFaults(h, screen, options);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    engine::UiLayoutCheckOptions modal(const std::string& window) {
        engine::UiLayoutCheckOptions o;
        o.modal = {window};
        return o;
    }
    /// A question over the new-game window: its box on top (the window's close button stays over
    /// the question's shade, to leave the whole window), the window modal over the menu.
    engine::UiLayoutCheckOptions question(const std::string& window) {
        engine::UiLayoutCheckOptions o = modal(kNewGame);
        o.onTop = {window};
        return o;
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(MenuScreenLayouts, TheMainMenuAndItsMessageWindows) {
    expectClean("main menu");
    ASSERT_NE(MessageBox::Instance(), nullptr);
    MessageBox::Instance()->ShowMessage("Question", "Go on to the page?", nullptr, nullptr, "OK", false);
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneMenu/Windows/MessageBox"));
    expectClean("message box", modal("SceneMenu/Windows/MessageBox"));
    click("SceneMenu/Windows/MessageBox/Box/Cancel");
    ASSERT_NE(MessageBox::Instance(), nullptr);
    MessageBox::Instance()->ShowInfoMessage("Info", "A line of information for the player.", nullptr, "OK",
                                            false, true);
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneMenu/Windows/WindowInfo"));
    expectClean("info window", modal("SceneMenu/Windows/WindowInfo"));
}

TEST_F(MenuScreenLayouts, TheLoadAndNewGameWindowsAndTheQuestionsOfANewGame) {
    ASSERT_NO_FATAL_FAILURE(aSavedGame());
    expectClean("main menu with a game");
    click(kButtons + "/Load");
    ASSERT_TRUE(ui.active(std::string(kMain) + "/PanelLoad"));
    expectClean("load window", modal(std::string(kMain) + "/PanelLoad"));
    click(std::string(kMain) + "/PanelLoad/Box/Close");

    click(kButtons + "/NewGame");
    ASSERT_TRUE(ui.active(kNewGame));
    expectClean("new game window", modal(kNewGame));
    click(kNewGame + "/Box/Slot1"); // the slot holding the game asks first
    ASSERT_TRUE(ui.active(kNewGame + "/Box/Accept"));
    expectClean("new game over a game", question(kNewGame + "/Box/Accept/Box"));
    click(kNewGame + "/Box/Accept/Box/Yes");
    ASSERT_TRUE(ui.active(kNewGame + "/Box/Tutorial"));
    expectClean("tutorial question", question(kNewGame + "/Box/Tutorial/Box"));
    click(kNewGame + "/Box/Tutorial/Box/CloudButton");
    ASSERT_TRUE(ui.active(kNewGame + "/Box/CloudChoice"));
    expectClean("cloud question", question(kNewGame + "/Box/CloudChoice/Box"));
    click(kNewGame + "/Box/CloudChoice/Box/No");
    ASSERT_TRUE(ui.active(kNewGame + "/Box/Difficulty"));
    expectClean("difficulty question", question(kNewGame + "/Box/Difficulty/Box"));
}

TEST_F(MenuScreenLayouts, TheMenuOfferIsOnTopOfTheMenu) {
    click(kButtons + "/MenuOffer");
    ASSERT_TRUE(ui.active("SceneOffer/MenuOffer/Panel"));
    expectClean("menu offer", modal("SceneOffer/MenuOffer/Panel"));
}

// The daily reward's window over the menu, its Load button and all: on top, taking every tap.
TEST_F(MenuScreenLayouts, TheDailyRewardWindowIsOnTopOfTheMenu) {
    ASSERT_NO_FATAL_FAILURE(aSavedGame());
    DailyRewardManager* daily = DailyRewardManager::Instance();
    ASSERT_NE(daily, nullptr);
    std::int64_t at = 0;
    daily->UseCycle(std::make_unique<DailyRewardCycle>(
        [&at] { return std::optional(engine::DateTime::fromParts(2026, 6, 1).addSeconds(double(at))); }));
    daily->Show(); // the first check starts the cycle
    at = 3600;
    daily->Show();
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneOther/DailyReward/Panel/Content"));
    ASSERT_TRUE(ui.active(kButtons + "/Load"));
    expectClean("daily reward", modal("SceneOther/DailyReward/Panel"));
    EXPECT_FALSE(ui.click(kButtons + "/Load")) << "the window takes the tap";
    // Without the network's time the window says so instead, as a game started offline meets it.
    ui.find("SceneOther/DailyReward/Panel/Content")->setActive(false);
    ui.find("SceneOther/DailyReward/Panel/NotConnection")->setActive(true);
    expectClean("daily reward offline", modal("SceneOther/DailyReward/Panel"));
}

TEST_F(MenuScreenLayouts, TheOtherGamesAndShareWindowsAreOnTopOfTheMenu) {
    click(kButtons + "/MoreGames");
    ASSERT_TRUE(ui.active("SceneOther/OtherApps/Box/NotWork"));
    expectClean("other games unavailable", modal("SceneOther/OtherApps"));
    click("SceneOther/OtherApps/Box/Close");
    auto* share = ui.find("SceneOther/Share")->getComponent<PanelShare>();
    ASSERT_NE(share, nullptr);
    share->ShareScreenShot(engine::Image{16, 9, std::vector<std::uint8_t>(16 * 9 * 4, 120)});
    h.frames(2);
    expectClean("share window", modal("SceneOther/Share"));
}

// A first start without the network: the menu stays free for the first taps, and the daily
// reward's window says it has no connection once the island is up.
TEST(DailyRewardOffline, TheNoConnectionNoteWaitsForTheIsland) {
    game_run_state::startFresh();
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    h->addSystem(std::make_unique<engine::PhysicsWorld>());
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    MyNetworkTime& clock = MyNetworkTime::Start([] { return NISTDate::UTC_TIME; }); // no server answers
    clock.join();
    clock.Settle();
    ASSERT_FALSE(clock.isNetworkTime());
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.runRealSeconds(3);
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel")) << "nothing over the menu";
    ASSERT_TRUE(ui.click(kButtons + "/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000))
        << "the tap started the game";
    h.frames(5);
    EXPECT_TRUE(ui.active("SceneOther/DailyReward/Panel/NotConnection"));
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel/Content"));
    ASSERT_TRUE(ui.click("SceneOther/DailyReward/Panel/Close")) << ui.lastError();
    h.frames(2);
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel"));
    SaveController::WaitForWrites();
    game_run_state::leave();
    MyNetworkTime::Stop();
}

} // namespace
