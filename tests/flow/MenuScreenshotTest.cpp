// The main menu as a player sees it: the game booted in a real window, drawn through GL, and the
// screen read back. Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "world/SceneIsland.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"
#include "environment/ScreenCapture.h"
#include "base/DropBox.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"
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

#include "GameRunState.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 540;

class MenuScreenshot : public test_support::GameWindow {
protected:
    MenuScreenshot() : GameWindow(kWidth, kHeight) {}
    /// The colour at a point given in interface pixels (origin at the bottom left).
    glm::ivec3 at(const engine::Image& img, glm::vec2 p) const {
        const int x = int(p.x), yFromTop = img.height - 1 - int(p.y);
        const std::uint8_t* c =
            &img.rgba[(std::size_t(yFromTop) * std::size_t(img.width) + std::size_t(x)) * 4];
        return {c[0], c[1], c[2]};
    }
};

bool near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

} // namespace

TEST_F(MenuScreenshot, TheBootedGameShowsTheMenuOverItsBackdrop) {
    menuUp();
    engine::Image shot = screen();
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    const auto file = std::filesystem::temp_directory_path() / "tessarine-menu.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("menu screenshot: %s\n", file.string().c_str());

    engine::UiDriver ui(h.engine());
    const std::string buttons = "SceneMenu/Windows/MainMenu/NormalType";
    // Beside the caption, inside each button: the button's own colour.
    auto beside = [&](const std::string& path, float fraction) {
        return ui.position(path) - glm::vec2(kWidth * fraction, 0);
    };
    EXPECT_TRUE(near(at(shot, beside(buttons + "/NewGame", 0.15f)), {224, 138, 46}, 24))
        << "the large New game";
    EXPECT_TRUE(near(at(shot, beside(buttons + "/Load", 0.07f)), {58, 111, 176}, 24))
        << "the small blue Load";
    const glm::ivec3 sky = at(shot, {kWidth - 10.f, kHeight - 10.f});
    EXPECT_GT(sky.z, sky.x + 40) << "the backdrop's sky fills the top right";
}

TEST_F(MenuScreenshot, TheIslandShowsItsHudAndCanTakeTheSlotsPicture) {
    BuildSettings::isDebug = true; // the admin control shows too
    menuUp();
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    skipTutorial(ui);
    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    h.runRealSeconds(1); // the feed row comes in
    engine::Image shot = screen();
    ASSERT_EQ(shot.width, kWidth);
    const auto file = std::filesystem::temp_directory_path() / "tessarine-island.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("island screenshot: %s\n", file.string().c_str());

    // An empty quick slot is a dark cell over the bright ground just above the bar.
    const glm::vec2 cell = ui.position("SceneController/Controls/HudQuickSlots/Bar/Slot5");
    const glm::ivec3 inCell = at(shot, cell), ground = at(shot, cell + glm::vec2(0, 80));
    EXPECT_LT(inCell.y + 60, ground.y) << "the quick-slot bar: " << inCell.y << " vs " << ground.y;
    EXPECT_TRUE(ui.active("SceneController/Controls/AdminButton"));
    // The player's camera shows the island: sky at the top, the island's ground low on the left.
    const glm::ivec3 sky = at(shot, {kWidth / 2.0f, kHeight - 4.0f});
    const glm::ivec3 land = at(shot, {kWidth * 0.3f, kHeight * 0.3f});
    EXPECT_GT(sky.z, sky.x) << "sky: " << sky.x << "," << sky.y << "," << sky.z;
    EXPECT_GT(land.y, land.z) << "ground: " << land.x << "," << land.y << "," << land.z;

    // The save's screenshot goes through the island's own camera.
    const engine::Image picture = ScreenCapture::Current().Capture();
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    ASSERT_TRUE(h.loadScene("Menu"));
    EXPECT_EQ(ScreenCapture::Current().Capture().width, 0) << "gone with the island";
}

TEST_F(MenuScreenshot, APlayedNewGameShowsItsPlayTimeInTheLoadWindowAfterSaving) {
    menuUp();
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    skipTutorial(ui);
    SaveController::WaitForWrites();
    // A bag dropped in front of the player lies on the ground in view.
    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    std::vector<SavePlayerItems> drop{MyPlayer::instance().items.Items.back()->ItemFoSave()};
    WorldEvents::PlayerDropItem(&drop, DropBox::DropType::manual);
    SceneIsland::instance()->Teleport({2.5f, 1, -4}, glm::quat(1, 0, 0, 0)); // step back to see it
    h.runScaledSeconds(20);
    const auto island = std::filesystem::temp_directory_path() / "tessarine-played.png";
    EXPECT_TRUE(engine::Screenshot::writePng(screen(), island));
    std::printf("played island screenshot: %s\n", island.string().c_str());

    ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/Settings/SaveAndExit")) << ui.lastError();
    SaveController::WaitForWrites();
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.runRealSeconds(3);
    ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/Load")) << ui.lastError();
    h.runRealSeconds(0.5);
    const auto load = std::filesystem::temp_directory_path() / "tessarine-load-window.png";
    EXPECT_TRUE(engine::Screenshot::writePng(screen(), load));
    std::printf("load window screenshot: %s\n", load.string().c_str());
    const std::string time = ui.text("SceneMenu/Windows/MainMenu/PanelLoad/Box/Slot1/Texts/Time");
    EXPECT_TRUE(time == "00:00:20" || time == "00:00:21") << time;
}
