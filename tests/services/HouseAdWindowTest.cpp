// The game's own ad as a player meets it: a new game in a real window, the health bar's refill
// panel, its watch button, the ad's countdown on screen and the refill it pays. The picture lands
// in the temporary folder as house_ad.png.
#include "economy/EconomyServices.h"
#include "economy/RewardedVideoChecker.h"
#include "player/MyPlayer.h"
#include "services/AdsFrontEnd.h"
#include "services/HouseAdsProvider.h"
#include "services/MyAdsFrontEnd.h"
#include "support/GameWindow.h"

#include "base/StatEnum.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include <filesystem>

namespace {

class HouseAdWindow : public test_support::GameWindow {
protected:
    HouseAdWindow() : GameWindow(1280, 720) {}
    void SetUp() override {
        GameWindow::SetUp();
        if (IsSkipped()) return;
        ads = std::make_unique<MyAdsFrontEnd>(h.engine());
        ads->Manager().Add(std::make_unique<HouseAdsProvider>(h.engine()));
        AdsFrontEnd::Install(ads.get());
    }
    void TearDown() override {
        AdsFrontEnd::Install(nullptr);
        ads.reset();
        GameWindow::TearDown();
    }
    std::unique_ptr<MyAdsFrontEnd> ads;
};

TEST_F(HouseAdWindow, TheRefillPanelsVideoShowsTheHouseAdAndRefillsHealth) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    MyPlayer& p = MyPlayer::instance();
    p.AddHP(-60, PlayerDeathReason::Wound);
    h.frames(2);
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/Bars/HP/Add")) << ui.lastError();
    h.frames(2);
    ASSERT_TRUE(ads->IsRewardedVideoLoaded());
    ASSERT_TRUE(ui.click("SceneController/Refill/Box/Watch")) << ui.lastError();
    h.runRealSeconds(1.5);
    ASSERT_TRUE(ui.active("HouseAd/Panel"));
    const engine::Image shot = screen();
    const auto path = std::filesystem::temp_directory_path() / "house_ad.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, path.string()));
    const float before = p.stats.GetStatValue(StatEnum::HP);
    h.runRealSeconds(HouseAdsProvider::kVideoSeconds);
    EXPECT_FALSE(ui.active("HouseAd/Panel"));
    EXPECT_GT(p.stats.GetStatValue(StatEnum::HP), before + 50);

    // The HUD's chest button opens the ads chest, whose video pays into the reward window.
    ASSERT_TRUE(ui.click("SceneController/Controls/ChestButton")) << ui.lastError();
    h.runRealSeconds(0.5);
    ASSERT_TRUE(ui.active("AdsChest/Panel"));
    EXPECT_TRUE(engine::Screenshot::writePng(screen(), (std::filesystem::temp_directory_path() / "ads_chest.png").string()));
    ASSERT_TRUE(ui.click("AdsChest/Panel/Watch")) << ui.lastError();
    h.runRealSeconds(HouseAdsProvider::kVideoSeconds + 1);
    EXPECT_FALSE(ui.active("AdsChest/Panel"));
    EXPECT_TRUE(EconomyServices::Get().rewards.IsOpen());
    EXPECT_GT(p.statistic.parachuteChestUseTime, 0);
    EconomyServices::Get().rewards.ClaimReward();

    // The parachute chest drifts down; a tap opens its panel, whose video pays from its table.
    using Verdane::Interface::RewardedChest::RewardedVideoChecker;
    ASSERT_NE(RewardedVideoChecker::Instance(), nullptr);
    RewardedVideoChecker::Instance()->StartChestFall();
    h.runRealSeconds(8);
    EXPECT_TRUE(engine::Screenshot::writePng(screen(), (std::filesystem::temp_directory_path() / "parachute.png").string()));
    ASSERT_TRUE(ui.click("ParachuteChest/RewardChest/Chest")) << ui.lastError();
    h.frames(2);
    ASSERT_TRUE(ui.active("ParachuteChest/ParachutePanel"));
    ASSERT_TRUE(ui.click("ParachuteChest/ParachutePanel/Watch")) << ui.lastError();
    h.runRealSeconds(HouseAdsProvider::kVideoSeconds + 1);
    EXPECT_TRUE(EconomyServices::Get().rewards.IsOpen());
    EXPECT_EQ(EconomyServices::Get().rewards.Boxes().size(), 3u); // an egg, a resource and money
}

} // namespace
