// The news window drawn in a real window: the HUD with its news button and unread mark, then the
// window open on the first item. The pictures land in the temporary folder as tessarine-news-hud.png
// and tessarine-news.png. Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class NewsScreenshot : public test_support::GameWindow {
protected:
    NewsScreenshot() : GameWindow(1280, 720) {}
    engine::Image shoot(const char* name) {
        engine::Image shot = screen();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("news screenshot: %s\n", file.string().c_str());
        return shot;
    }
    /// Pixels near the colour in a region given in fractions of the picture from its top left.
    static int near(const engine::Image& shot, float x0, float y0, float x1, float y1, int r, int g, int b) {
        return test_support::pixelsNearIn(shot, x0, y0, x1, y1, r, g, b);
    }
};

TEST_F(NewsScreenshot, TheHudsNewsButtonOpensTheNewsWindowOnTheFirstItem) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.active("SceneController/Controls/NewsButton/Indicator"));
    shoot("tessarine-news-hud.png");
    ASSERT_TRUE(ui.click("SceneController/Controls/NewsButton")) << ui.lastError();
    h.runRealSeconds(1.5);
    const engine::Image shot = shoot("tessarine-news.png");
    // The welcome picture's sunset sky and sea fill the info panel's left part.
    EXPECT_GT(near(shot, 0.3f, 0.15f, 0.7f, 0.6f, 252, 170, 110), 500);
    EXPECT_GT(near(shot, 0.3f, 0.15f, 0.7f, 0.6f, 44, 120, 156), 300);
}

} // namespace
