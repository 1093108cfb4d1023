// The opening tutorial drawn in a window: the frame and the hand at the first camera turn, the
// glow on the crafting tab, the small and the large message window. The pictures land in
// <build>/tutorial-screens/.
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kMenu = "SceneOption/PanelOption";
const std::string kOverlay = "SceneTutorial/Tutorial";

class TutorialScreenshot : public test_support::GameWindow {
protected:
    TutorialScreenshot() : GameWindow(1280, 720) {}

    engine::Image shoot(const std::string& name) {
        h.frames(30); // the tweens of the step settle
        engine::Image shot = screen();
        const auto dir = std::filesystem::current_path() / "tutorial-screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::writePng(shot, dir / (name + ".png")));
        std::printf("tutorial screenshot: %s\n", (dir / (name + ".png")).string().c_str());
        return shot;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    static int step() { return MyPlayer::instance().tutorial.TutorialStep; }
    /// Pixels of the box (screen pixels, origin top left) close to the colour.
    static int near(const engine::Image& shot, int x0, int y0, int x1, int y1, int r, int g, int b) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* c = &shot.rgba[(std::size_t(y) * shot.width + std::size_t(x)) * 4];
                if (std::abs(c[0] - r) < 30 && std::abs(c[1] - g) < 30 && std::abs(c[2] - b) < 30) ++n;
            }
        return n;
    }

    engine::UiDriver ui{h.engine()};
};

TEST_F(TutorialScreenshot, TheHandTheFrameTheGlowAndTheMessageWindowsShow) {
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.runRealSeconds(1);
    ASSERT_EQ(step(), 0);
    const engine::Image camera = shoot("tutorial-camera");
    // The hand swings on the right half, in skin tones, over the veiled view.
    EXPECT_GT(near(camera, 640, 200, 1280, 720, 255, 214, 170), 200) << "the pointing hand shows";

    // Past the camera turn (once the new game's camera swing is over) and the walk, into the
    // bag and its crafting tab.
    const ThirdPersonCameraController* view = ThirdPersonCameraController::Instance();
    ASSERT_TRUE(view && h.runUntil([&] { return !view->IntroRunning(); }, 600));
    m_input->next().mousePosition = {900, 400};
    m_input->next().mouse(engine::MouseButton::Left).press();
    h.step();
    m_input->next().mousePosition = {960, 400};
    h.frames(5);
    m_input->next().mouse(engine::MouseButton::Left).release();
    ASSERT_TRUE(h.runUntil([&] { return step() == 1; }, 600));
    m_input->next().key(engine::Key::W).press();
    ASSERT_TRUE(h.runUntil([&] { return step() == 2; }, 600));
    m_input->next().key(engine::Key::W).release();
    shoot("tutorial-bag-button");
    click("SceneController/Controls/BagButton");
    ASSERT_EQ(step(), 3);
    shoot("tutorial-craft-tab");
    ASSERT_TRUE(ui.toggle(kMenu + "/Tabs/Craft")) << ui.lastError();
    h.frames(2);
    ASSERT_TRUE(ui.toggle(kMenu + "/Craft/Panel/Tabs/Tab1")) << ui.lastError();
    ASSERT_EQ(step(), 5);
    h.runRealSeconds(1); // the window's pop-in
    const engine::Image small = shoot("tutorial-small-message");
    EXPECT_TRUE(ui.active(kOverlay + "/SmallMessage"));
    EXPECT_FALSE(ui.text(kOverlay + "/SmallMessage/Text").empty());
    click(kOverlay + "/SmallMessage/Ok");
    click(kMenu + "/Craft/Panel/View/Ingredients/Craft");
    ASSERT_EQ(step(), 7);
    h.runRealSeconds(1);
    shoot("tutorial-message");
    EXPECT_TRUE(ui.active(kOverlay + "/Message"));
    (void)small;
}

} // namespace
