// The main menu with the promotion window over it and the promotion button beside it, drawn in a
// real window. Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "flow/SceneMenu.h"
#include "flow/UpdatePrompt.h"
#include "game/GameMenuServices.h"

#include "services/CrossPromoDocument.h"
#include "services/CrossPromoManager.h"

#include "engine/log/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/threads/WorkerPool.h"

#include "CrossPromoFixtures.h"
#include "support/GameWindow.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fx = crosspromo_fixture;
using namespace Lumoret::CrossPromo;

// The window's size in pixels; the pixel lookup in the test below relies on the shot having
// exactly these dimensions.
constexpr int kWidth = 960, kHeight = 540;

class MenuScreenshotCrossPromo : public test_support::GameWindow {
protected:
    MenuScreenshotCrossPromo() : GameWindow(kWidth, kHeight) {}
    // The address and the promotion state are statics that outlive the fixture, so they are
    // emptied here, or a later test would meet this one's game and a server that has stopped.
    void TearDown() override {
        CrossPromoDocument::XML_URL.clear();
        CrossPromoManager::cfg.reset();
        CrossPromoManager::CurrentPromo.reset();
        CrossPromoManager::ShowedPromo.reset();
        GameWindow::TearDown();
    }
    // Starts without routes because the document has to contain the server's own address, known
    // once it runs.
    LocalHttpServer server{std::map<std::string, LocalHttpServer::Reply>{}};
};

TEST_F(MenuScreenshotCrossPromo, TheMenuShowsThePromotionWindowAndTheButton) {
    const std::string id = "com.maker.reefs";
    server.route("/cross.xml", {200, fx::document(fx::game(server.url(), id, true))});
    server.route("/pic/" + id + ".jpg", {200, fx::jpeg(fx::landscape(640, 266))});
    server.route("/icon/" + id + ".png", {200, fx::png(fx::emblem(96))});
    CrossPromoDocument::XML_URL = server.url() + "/cross.xml";
    UpdatePrompt::Started = true;
    menuUp();
    // Several rounds, since the pictures can be asked for only after the document has arrived:
    // each waits for the workers, then runs frames so that their results are taken up.
    for (int i = 0; i < 3; ++i) {
        h->workers().waitIdle();
        h.runRealSeconds(0.3);
    }
    ASSERT_TRUE(CrossPromoManager::CurrentPromo && CrossPromoManager::CurrentPromo->IsLoaded());
    GameMenuServices().ShowCrossPromo();
    h.runRealSeconds(0.2);
    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-crosspromo.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("promotion screenshot: %s\n", file.string().c_str());

    engine::UiDriver ui(h.engine());
    const std::string box = "SceneMenu/Windows/CrossPromo/Box";
    ASSERT_TRUE(ui.active(box));
    EXPECT_TRUE(ui.active("SceneMenu/Windows/MainMenu/NormalType/CrossPromoButton/Game"));
    // The picture's sea at the bottom of its frame, the sky above it.
    const glm::vec2 picture = ui.position(box + "/Picture");
    // UI positions count y from the bottom while image rows count from the top, hence the flip: y
    // = 0 reads row 539.
    auto at = [&](glm::vec2 p) {
        const std::uint8_t* c =
            &shot.rgba[(std::size_t(kHeight - 1 - int(p.y)) * std::size_t(kWidth) + std::size_t(int(p.x))) * 4];
        return glm::ivec3(c[0], c[1], c[2]);
    };
    // The drawn sea is about (30, 110, 150) and the sky's red is at least 120, so a margin of 60
    // leaves room for JPEG loss and scaling.
    const glm::ivec3 sea = at(picture - glm::vec2(200, 90)), sky = at(picture + glm::vec2(-200, 90));
    EXPECT_GT(sea.z, sea.x + 60) << sea.x << "," << sea.y << "," << sea.z;
    EXPECT_GT(sky.x, sea.x + 60) << sky.x << "," << sky.y << "," << sky.z;
}

} // namespace
