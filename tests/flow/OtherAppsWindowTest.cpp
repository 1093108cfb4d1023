// The maker's other games and the share window as a player meets them, in a real window: the
// menu's banner and its "More games" list filled from a content server on this machine, then the
// HUD's camera button on the island and the share window it opens. The pictures land in the
// temporary folder as menu_banner.png, other_apps.png and share.png.
#include "services/BannerManager.h"
#include "services/ContentDownload.h"
#include "services/MarketSettings.h"
#include "services/OtherAppManager.h"
#include "support/FakeServices.h"
#include "support/GameWindow.h"
#include "support/LocalHttpServer.h"

#include "engine/render/Screenshot.h"
#include "engine/threads/WorkerPool.h"
#include "engine/ui/UiDriver.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads the generated content tree into memory as ready replies. A route is the file's path below
// the root with forward slashes, so root/icon/a.png answers "/icon/a.png" on Windows too. A
// missing root makes the iterator throw while the fixture is being constructed.
std::map<std::string, LocalHttpServer::Reply> sample() {
    const std::filesystem::path root = std::filesystem::path(TESSARINE_GENERATED_ASSET_DIR) / ".." / "content-server";
    std::map<std::string, LocalHttpServer::Reply> routes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            // Binary mode keeps image bytes as they are; text mode would translate line ends on
            // some platforms.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            routes["/" + entry.path().lexically_relative(root).generic_string()] = {200, bytes.str()};
        }
    return routes;
}

class OtherAppsWindow : public test_support::GameWindow {
protected:
    OtherAppsWindow() : GameWindow(1280, 720) {}
    void SetUp() override {
        GameWindow::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked again
        // here.
        if (IsSkipped()) return;
        // Both managers are singletons that outlive a test, so they are emptied before the new
        // address is set. The address has to be in place before menuUp(), or the menu would not
        // ask this server for its banner.
        BannerManager::Instance().Reset();
        OtherAppManager::instance().Reset();
        MarketSettings::SetServer(server.url());
    }
    // GoogleTest calls this after a skipped SetUp as well. The server member is still alive here
    // and is destroyed later with the fixture.
    void TearDown() override {
        ContentDownload::Clear();
        MarketSettings::SetServer("");
        BannerManager::Instance().Reset();
        OtherAppManager::instance().Reset();
        GameWindow::TearDown();
    }
    // Alternates between waiting for the workers and running frames, because a finished download
    // may lead to another, as a list does to its icons. One wait would miss the second round;
    // settle(1) makes about ten.
    void settle(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            h->workers().waitIdle();
            h.runRealSeconds(0.1);
        }
    }
    void picture(const char* name) {
        EXPECT_TRUE(engine::Screenshot::writePng(screen(), (std::filesystem::temp_directory_path() / name).string()));
    }
    LocalHttpServer server{sample()};
};

TEST_F(OtherAppsWindow, TheMenusBannerAndOtherGamesComeFromTheServerAndTheCameraButtonShares) {
    FakeLinkOpener links;
    ASSERT_NO_FATAL_FAILURE(menuUp());
    engine::UiDriver ui(h.engine());
    settle(2);
    ASSERT_TRUE(ui.active("SceneMenu/MenuBanner/Small/Image")) << "the menu's banner";
    picture("menu_banner.png");
    ASSERT_TRUE(ui.click("SceneMenu/MenuBanner/Small/Image")) << ui.lastError();
    h.frames(2);
    ASSERT_TRUE(ui.active("SceneMenu/MenuBanner/Big/Back"));
    ASSERT_TRUE(ui.click("SceneMenu/MenuBanner/Big/Back/Image")) << ui.lastError();
    ASSERT_EQ(links.calls.size(), 1u);
    // rfind with position 0 is a prefix test: the store address and the maker's id are fixed,
    // while the game on the banner is left open.
    EXPECT_EQ(links.calls[0].rfind("open https://play.google.com/store/apps/details?id=com.tovalink.", 0), 0u) << links.calls[0];
    ASSERT_TRUE(ui.click("SceneMenu/MenuBanner/Big/Back/Close")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneMenu/MenuBanner/Big/Back"));

    ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/MoreGames")) << ui.lastError();
    settle(1);
    // Object names count from 0 and the shown titles from 1, so "OtherApps 1" is the row titled
    // "2. Emberpeak".
    const std::string row = "SceneOther/OtherApps/Box/List/Viewport/Content/OtherApps 1/Back";
    ASSERT_TRUE(ui.active(row)) << "the second game's row";
    EXPECT_FALSE(ui.active("SceneOther/OtherApps/Box/NotWork"));
    EXPECT_EQ(ui.text(row + "/Name"), "2. Emberpeak");
    EXPECT_EQ(ui.text(row + "/Cost"), "$1.99");
    EXPECT_FALSE(ui.active(row + "/Loading")) << "its icon came";
    picture("other_apps.png");
    ASSERT_TRUE(ui.click(row + "/Cost")) << ui.lastError();
    // The banner's click is already on record, so the newest call is the one to compare.
    EXPECT_EQ(links.calls.back(), "open https://play.google.com/store/apps/details?id=com.tovalink.emberpeak");
    ASSERT_TRUE(ui.click("SceneOther/OtherApps/Box/Close")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneOther/OtherApps"));

    ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/NewGame")) << ui.lastError();
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    skipTutorial(ui);
    h.runRealSeconds(1);
    ASSERT_TRUE(ui.click("SceneController/Controls/Buttons/ShareButton")) << ui.lastError();
    h.frames(3);
    ASSERT_TRUE(ui.active("SceneOther/Share"));
    picture("share.png");
    const auto kept = h.dataDir() / "shared";
    std::size_t pngs = 0;
    // The comparison adds 1 for a match and 0 otherwise. The picture is counted before Share is
    // pressed, since opening the window already keeps it; the post is counted after.
    for (const auto& e : std::filesystem::directory_iterator(kept)) pngs += e.path().extension() == ".png";
    EXPECT_EQ(pngs, 1u);
    ASSERT_TRUE(ui.click("SceneOther/Share/Box/Share")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneOther/Share"));
    std::size_t posts = 0;
    for (const auto& e : std::filesystem::directory_iterator(kept)) posts += e.path().extension() == ".txt";
    EXPECT_EQ(posts, 1u);
}

} // namespace
