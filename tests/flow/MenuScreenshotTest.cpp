// The main menu as a player sees it: the game booted in a real window, drawn through GL, and the
// screen read back. Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/MyGameManager.h"
#include "environment/ScreenCapture.h"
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

#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include "GameRunState.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 960, kHeight = 540;

class MenuScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        m_window = test_support::openTestWindow(kWidth, kHeight, whyNot);
        if (!m_window) GTEST_SKIP() << whyNot;
        game_run_state::startFresh();
        auto renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>());
        m_renderer = renderer.get();
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.setScreenSize(glm::vec2(m_window->drawableSize()));
        m_renderer->setUiDrawList(&ui.drawList());
        h->addSystem(std::move(renderer));
        registerGameScenes(h.engine(), nullptr);
    }
    void TearDown() override { game_run_state::leave(); }
    void menuUp() {
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3); // the staged appearance and the splash
    }
    engine::Image screen() {
        engine::Image shot;
        m_renderer->requestScreenshot([&](const engine::Image& i) { shot = i; });
        h.step();
        return shot;
    }
    /// The colour at a point given in interface pixels (origin at the bottom left).
    glm::ivec3 at(const engine::Image& img, glm::vec2 p) const {
        const int x = int(p.x), yFromTop = img.height - 1 - int(p.y);
        const std::uint8_t* c =
            &img.rgba[(std::size_t(yFromTop) * std::size_t(img.width) + std::size_t(x)) * 4];
        return {c[0], c[1], c[2]};
    }

    engine::testing::Harness h;
    std::unique_ptr<engine::Window> m_window;
    engine::Renderer* m_renderer = nullptr;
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

    // The save's screenshot goes through the island's own camera.
    const engine::Image picture = ScreenCapture::Current().Capture();
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    ASSERT_TRUE(h.loadScene("Menu"));
    EXPECT_EQ(ScreenCapture::Current().Capture().width, 0) << "gone with the island";
}
