// The shop's windows as a player reaches them in a game booted from the first scene: the packs
// window from the game menu's shop page and from a refill the gold does not cover, each of its
// tabs held to the layout check over the island's screens.
#include "economy/NewShopWindow.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelOption.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "world/PanelBuilding.h"

#include "base/LoadSaveHelper.h"
#include "base/MApplication.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "flow/GameRunState.h"
#include "support/LayoutCheck.h"
#include "support/TutorialSkip.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kMenu = "SceneOption/PanelOption";
const std::string kPacks = "SceneOffer/NewShop/Panel";

class ShopScreens : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        h.runRealSeconds(1);
        skipTutorial(ui);
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        game_run_state::leave();
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
};

TEST_F(ShopScreens, ThePacksWindowOpensFromTheMenusShopOnEveryTabOverTheMenu) {
    click("SceneController/Controls/MenuButton");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Shop")) << ui.lastError();
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click(std::string(kMenu) + "/Shop/Panel/Packs"));
    ASSERT_TRUE(ui.active(kPacks));
    engine::UiLayoutCheckOptions modal;
    modal.modal = {kPacks};
    for (const char* tab : {"FEATURED", "COINS", "CRYSTAL_EGGS", "DINOSAURS", "RESOURCES", "EQUIPMENT"}) {
        ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Tabs/" + tab));
        EXPECT_TRUE(ui.active(kPacks + "/Packs/Pack0")) << tab;
        const std::string faults = test_support::layoutFaults(h, std::string("packs ") + tab, modal);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    // Closed, it leaves the game menu open and the game paused under it.
    ASSERT_NO_FATAL_FAILURE(click(kPacks + "/Close"));
    EXPECT_FALSE(ui.active(kPacks));
    EXPECT_TRUE(ui.active(kMenu));
    EXPECT_TRUE(MApplication::pause());
}

// The eggs' tab opens the gacha in the menu's place; the offers' tab says so when no offer is
// presented; the settings page reaches the games service's boards.
TEST_F(ShopScreens, TheMenusEggsAndOffersTabsAndTheGamesServiceButtons) {
    click("SceneController/Controls/MenuButton");
    const std::string menu = kMenu;
    ASSERT_TRUE(ui.active(menu + "/Tabs/Eggs"));
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Offers")) << ui.lastError();
    h.frames(3);
    ASSERT_TRUE(ui.active(menu + "/Offers/Label")) << "no offer without the network's time";
    const std::string faults = test_support::layoutFaults(h, "menu offers");
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Settings")) << ui.lastError();
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click(menu + "/Settings/Achievements"));
    ASSERT_NO_FATAL_FAILURE(click(menu + "/Settings/Leaderboards"));
    ASSERT_TRUE(ui.toggle(menu + "/Tabs/Eggs")) << ui.lastError();
    h.frames(3);
    EXPECT_FALSE(ui.active(menu)) << "the menu makes way";
    EXPECT_TRUE(ui.active("SceneOffer/Roulette/Panel"));
    EXPECT_TRUE(MApplication::pause());
}

// The building mode's comfort line opens the comfort window: the sets, the bonus of the level
// now and what the next level adds.
TEST_F(ShopScreens, TheComfortLineOpensTheComfortWindow) {
    ASSERT_NE(PanelBuilding::instance(), nullptr);
    PanelBuilding::instance()->Open(); // the B key
    h.frames(3);
    ASSERT_NO_FATAL_FAILURE(click("Building/Panel/Comfort"));
    const std::string window = "Building/Comfort/Panel";
    ASSERT_TRUE(ui.active(window));
    EXPECT_FALSE(ui.text(window + "/Box/CurrentTitle").empty());
    EXPECT_FALSE(ui.text(window + "/Box/Next").empty()) << "the first level's bonus is ahead";
    engine::UiLayoutCheckOptions modal;
    modal.modal = {window};
    const std::string faults = test_support::layoutFaults(h, "comfort", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_NO_FATAL_FAILURE(click(window + "/Box/Close"));
    EXPECT_FALSE(ui.active(window));
}

TEST_F(ShopScreens, ARefillTheGoldDoesNotCoverOpensTheCoins) {
    Balance::golds(0);
    MyPlayer::instance().AddHP(-60, PlayerDeathReason::Wound); // the refill button shows under half
    h.frames(2);
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Controls/Bars/HP/Add"));
    ASSERT_NO_FATAL_FAILURE(click("SceneController/Refill/Box/Buy"));
    ASSERT_TRUE(ui.active(kPacks));
    ASSERT_NE(NewShopWindow::Instance(), nullptr);
    EXPECT_EQ(NewShopWindow::Instance()->lastOpenedTab, NewShopTabEnum::COINS);
    EXPECT_TRUE(ui.active(kPacks + "/Packs/Pack0"));
}

} // namespace
