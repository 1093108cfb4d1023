// The screens the play test found overlapping, drawn in a real 1280x720 window as a player opens
// them: the daily reward over the main menu, the HUD with a full item feed, the building panel,
// the crafting page on a recipe, the shop's tabs, the map, the settings and the death screen
// with a hint raised while it is up. The pictures land in "layout-screens/" under the working
// folder for a person to look at; each picture is also held to the layout check at its size.
// Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "economy/DailyReward.h"
#include "economy/DailyRewardWindow.h"
#include "player/MyPlayer.h"
#include "world/PanelBuilding.h"

#include "core/WorldEvents.h"

#include "engine/render/Screenshot.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiSystem.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>
#include "support/TutorialSkip.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kMenu = "SceneOption/PanelOption";

class ScreenLayoutsScreenshot : public test_support::GameWindow {
protected:
    ScreenLayoutsScreenshot() : GameWindow(kWidth, kHeight) {}

    /// The next frame written as layout-screens/<name>.png, after the layout check at this size.
    engine::Image shoot(const std::string& name, const engine::UiLayoutCheckOptions& options = {}) {
        h.frames(2);
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.updateLayout();
        for (const engine::UiLayoutFinding& f : engine::checkUiLayout(ui, options))
            if (f.kind != engine::UiLayoutFinding::Kind::MissingPicture ||
                f.path.find("/Pet/") == std::string::npos)
                ADD_FAILURE() << name << ": " << f.describe();
        engine::Image shot = screen();
        const auto dir = std::filesystem::current_path() / "layout-screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::writePng(shot, dir / (name + ".png")));
        std::printf("layout screenshot: %s\n", (dir / (name + ".png")).string().c_str());
        return shot;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    /// Pixels of the box (screen pixels, origin top left) close to the colour.
    static int near(const engine::Image& shot, int x0, int y0, int x1, int y1, int r, int g, int b) {
        return test_support::pixelsNear(shot, x0, y0, x1, y1, r, g, b);
    }
    /// The daily reward offered now, on a clock of the test's own.
    void offerTheDailyReward() {
        DailyRewardManager* daily = DailyRewardManager::Instance();
        ASSERT_NE(daily, nullptr);
        m_dailyAt = 0;
        daily->UseCycle(std::make_unique<DailyRewardCycle>([this] {
            return std::optional(engine::DateTime::fromParts(2026, 6, 1).addSeconds(double(m_dailyAt)));
        }));
        daily->Show();
        m_dailyAt = 3600;
        daily->Show();
        h.frames(2);
        ASSERT_TRUE(ui.active("SceneOther/DailyReward/Panel/Content"));
    }

    engine::UiDriver ui{h.engine()};

private:
    std::int64_t m_dailyAt = 0;
};

} // namespace

TEST_F(ScreenLayoutsScreenshot, TheDailyRewardIsAWindowOverTheMenuAndTheIslandScreensKeepApart) {
    // The daily reward over the main menu: on top, its backdrop over the menu's buttons.
    ASSERT_NO_FATAL_FAILURE(menuUp());
    ASSERT_NO_FATAL_FAILURE(offerTheDailyReward());
    engine::UiLayoutCheckOptions daily;
    daily.modal = {"SceneOther/DailyReward/Panel"};
    shoot("daily-reward-over-menu", daily);
    EXPECT_FALSE(ui.click("SceneMenu/Windows/MainMenu/NormalType/Load")) << "the window takes the tap";
    click("SceneOther/DailyReward/Panel/Content/CollectButton");
    ASSERT_FALSE(ui.active("SceneOther/DailyReward/Panel"));

    // On the island: the HUD with a full item feed, above the quick-slot bar.
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] {
            skipTutorial(ui);
            return ui.active("SceneController/Controls/Bars/HP");
        },
        3000));
    h.runRealSeconds(1);
    for (const char* item : {"Wood", "Stick", "Leaf", "Rock", "Stone", "Fiber", "Clay", "Rope", "Leather"})
        MyPlayer::instance().AddItem(item, 1, true);
    h.runRealSeconds(1.5);
    shoot("hud-item-feed");

    // The building panel: the comfort line and its close button under the bars, the pieces and
    // the accept / turn / delete row above the quick-slot bar, left of the action button.
    PanelBuilding::instance()->Open();
    const engine::Image building = shoot("building");
    // The comfort line's dark box reads where the health bar is not.
    EXPECT_EQ(near(building, 24, 144, 324, 184, 216, 68, 58), 0) << "no health-bar red in the comfort line";
    PanelBuilding::instance()->Close();
    h.frames(2);

    // The game menu: the crafting page on a recipe, the shop's tabs, the map and the settings.
    click("SceneController/Controls/CraftButton");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Craft/Panel/Tabs/Tab1")) << ui.lastError();
    shoot("craft-recipe");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Shop")) << ui.lastError();
    click(std::string(kMenu) + "/Shop/Panel/ItemsTab");
    shoot("shop-items");
    click(std::string(kMenu) + "/Shop/Panel/GoldTab");
    shoot("shop-gold");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Map")) << ui.lastError();
    shoot("map");
    ASSERT_TRUE(ui.toggle(std::string(kMenu) + "/Tabs/Settings")) << ui.lastError();
    shoot("settings");
    click(std::string(kMenu) + "/Tabs/Close");

    // The death screen, a hint raised while it is up: no toast over it.
    MyPlayer::instance().AddHP(-1000, PlayerDeathReason::Wound);
    ASSERT_TRUE(h.runUntil([&] { return ui.active("SceneController/Die/Panel/Lower"); }, 600));
    WorldEvents::SystemMsg("A hint that comes while the player is dead", "");
    engine::UiLayoutCheckOptions death;
    death.modal = {"SceneController/Die/Panel"};
    shoot("death-with-a-hint", death);
    EXPECT_FALSE(ui.active("SceneOther/Toast")) << "the hint waits out the death screen";
}
