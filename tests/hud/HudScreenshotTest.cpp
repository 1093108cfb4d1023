// The HUD as a desktop player sees it: the game booted in a real window, a new game started,
// the screen read back with the HUD over the island, then with the game menu open on its bag
// tab. The pictures land in the temporary folder. Needs a display (CTest runs it under
// xvfb-run); without one it skips.
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "player/MyPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include "flow/GameRunState.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class HudScreenshot : public test_support::GameWindow {
protected:
    HudScreenshot() : GameWindow(kWidth, kHeight) {}
    engine::Image screen(const char* name) {
        engine::Image shot = GameWindow::screen();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("HUD screenshot: %s\n", file.string().c_str());
        return shot;
    }
    /// Pixels of the region (fractions of the picture, origin top left) close to the colour.
    static int near(const engine::Image& shot, float x0, float y0, float x1, float y1, int r, int g, int b) {
        int n = 0;
        for (int y = int(y0 * shot.height); y < int(y1 * shot.height); ++y)
            for (int x = int(x0 * shot.width); x < int(x1 * shot.width); ++x) {
                const std::uint8_t* c = &shot.rgba[(std::size_t(y) * shot.width + std::size_t(x)) * 4];
                if (std::abs(c[0] - r) < 40 && std::abs(c[1] - g) < 40 && std::abs(c[2] - b) < 40) ++n;
            }
        return n;
    }
    void newGame() {
        ASSERT_NO_FATAL_FAILURE(GameWindow::newGame());
        h.runRealSeconds(1);
    }
};

} // namespace

TEST_F(HudScreenshot, TheHudShowsItsBarsQuickSlotsAndActionIconOverTheIsland) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    MyPlayer::instance().AddHP(-40, PlayerDeathReason::Wound); // a part-empty health bar
    h.runRealSeconds(0.5);
    engine::Image shot = screen("tessarine-hud.png");
    ASSERT_EQ(shot.width, kWidth);
    // The red health bar and the golden food bar at the top left; the sword on the action
    // button at the bottom right.
    EXPECT_GT(near(shot, 0.0f, 0.0f, 0.3f, 0.1f, 216, 68, 58), 500) << "health bar";
    EXPECT_GT(near(shot, 0.0f, 0.05f, 0.3f, 0.15f, 240, 176, 64), 500) << "food bar";
    EXPECT_GT(near(shot, 0.8f, 0.5f, 1.0f, 0.85f, 214, 222, 230), 30)
        << "the sword's blade on the action button";
}

TEST_F(HudScreenshot, TheGameMenuOpensOnTheBagTab) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/BagButton")) << ui.lastError();
    h.runRealSeconds(0.5);
    EXPECT_TRUE(ui.active("SceneOption/PanelOption/Inventory/Panel"));
    engine::Image shot = screen("tessarine-menu-bag.png");
    ASSERT_EQ(shot.width, kWidth);
    // The selected tab's golden underline in the tab row at the top right.
    EXPECT_GT(near(shot, 0.55f, 0.0f, 1.0f, 0.12f, 240, 176, 64), 40) << "the tab row over the page";
}
