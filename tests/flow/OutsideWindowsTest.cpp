// The outside services' windows driven through the interface: the other-games list from a local
// content server, the share window's kept picture and post, and the consent text's hyperlink.
#include "flow/GameRunState.h"
#include "flow/SceneOther.h"
#include "game/GameScenes.h"

#include "services/ConsentDialog.h"
#include "services/ContentDownload.h"
#include "services/MarketSettings.h"
#include "services/OpenUrlInHref.h"
#include "services/OtherAppManager.h"
#include "services/PanelShare.h"

#include "core/DoOnMainThread.h"
#include "core/Localization.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Screenshot.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Encodes a uniform picture and returns it as a string, the form a reply body takes. There are
// four bytes to a pixel, so 16 by 16 needs 1024; the casts make the multiplication run in size_t
// rather than int.
std::string png(int w, int h) {
    engine::Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 180)};
    auto bytes = engine::Screenshot::encodePng(image);
    return {bytes.begin(), bytes.end()};
}

// The server's list in the form the game parses. The first description carries markup to show that
// it is displayed literally, the icon names become /icon/reef.png and /icon/ember.png, and the
// AppURl values end up as the id in the store link.
const char* kApps = R"({"google":[
    {"AppName":"Reefwatch","AppDescription":"<b>Sail</b>","AppURl":"com.maker.reef","AppIcon":"reef","AppCost":"Free"},
    {"AppName":"Emberpeak","AppDescription":"Climb","AppURl":"com.maker.ember","AppIcon":"ember","AppCost":"$1"}]})";

// Runs the overlay scene alone in a harness, without the menu or the island. The services keep
// static state, so what SetUp changes has to be put back in TearDown or it would leak into the
// next test of the same process.
class OutsideWindows : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        game_run_state::startFresh();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        // The scenes are registered before loadScene asks for UI_Other by name.
        registerGameScenes(h.engine(), nullptr);
        OtherAppManager::instance().Reset();
        // Shortened so that an unanswered request cannot hold a test for the 5000 ms that TearDown
        // restores.
        ContentDownload::timeoutMs = 500;
        ASSERT_TRUE(h.loadScene("UI_Other", engine::LoadSceneMode::Additive));
        h.frames(2);
    }
    void TearDown() override {
        ContentDownload::Clear();
        MarketSettings::SetServer("");
        OtherAppManager::instance().Reset();
        ContentDownload::timeoutMs = 5000;
        game_run_state::leave();
        engine::Log::setStderr(true);
    }
    // One round of waiting, then a quarter second of frames for the main thread to take the
    // results. A test calls it after each step that starts downloads.
    void settle() {
        h->workers().waitIdle();
        h.runRealSeconds(0.25);
    }
    // Members are built in this order and destroyed in reverse. The driver takes the engine from
    // the harness, so the harness has to stay above it.
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    FakeLinkOpener links;
    const std::string box = "SceneOther/OtherApps/Box";
    // Ends in a space on purpose: adding "0/Back/Name" gives the object name "OtherApps 0" and the
    // path below it.
    const std::string rows = "SceneOther/OtherApps/Box/List/Viewport/Content/OtherApps ";
};

TEST_F(OutsideWindows, TheOtherGamesListShowsTheServersGamesAndReusesTheirIconsWhenReopened) {
    // One icon is served and the other gets a 404 with an HTML body, so a single run covers both a
    // loaded and a failed icon. The address is set before Start(), which fetches the list from it.
    LocalHttpServer server{std::map<std::string, LocalHttpServer::Reply>{
        {"/otherApp/com.tovalink.brambleholt.txt", {200, kApps}},
        {"/icon/reef.png", {200, png(16, 16)}},
        {"/icon/ember.png", {404, "<html>Not found</html>"}}}};
    ASSERT_TRUE(MarketSettings::SetServer(server.url()));
    OtherAppManager::instance().Start();
    settle();
    // Opened directly, as the menu with its button is not loaded here.
    SceneOther::instance()->panelOtherApps.get()->setActive(true);
    settle();
    EXPECT_FALSE(ui.active(box + "/NotWork"));
    EXPECT_EQ(ui.text(rows + "0/Back/Name"), "1. Reefwatch");
    EXPECT_EQ(ui.text(rows + "0/Back/Description"), "<b>Sail</b>") << "server texts are not markup";
    EXPECT_EQ(ui.text(rows + "1/Back/Cost"), "$1");
    EXPECT_FALSE(ui.active(rows + "0/Back/Loading"));
    // The sprite is named after the address it was loaded from, so the name tells which download
    // is on display.
    EXPECT_EQ(ui.spriteName(rows + "0/Back/Icon"), server.url() + "/icon/reef.png");
    EXPECT_TRUE(ui.active(rows + "1/Back/Loading")) << "a failed icon keeps its loading mark";
    ASSERT_TRUE(ui.click(rows + "0/Back/Cost")) << ui.lastError();
    // Comparing the whole vector also proves that one click opened exactly one link.
    EXPECT_EQ(links.calls, std::vector<std::string>{"open https://play.google.com/store/apps/details?id=com.maker.reef"});

    // The count is taken before closing, so an equal count later means reopening sent no request
    // at all, not even for the icon that failed.
    const std::size_t asked = server.targets().size();
    ASSERT_TRUE(ui.click(box + "/Close")) << ui.lastError();
    SceneOther::instance()->panelOtherApps.get()->setActive(true);
    settle();
    EXPECT_EQ(ui.spriteName(rows + "0/Back/Icon"), server.url() + "/icon/reef.png");
    EXPECT_EQ(server.targets().size(), asked) << "the kept icon is not asked for again";
    // Two games make rows 0 and 1; a row 2 would mean that reopening had added rows instead of
    // reusing them.
    EXPECT_FALSE(h->find("SceneOther")->transform().find("Box/List/Viewport/Content/OtherApps 2"));
}

TEST_F(OutsideWindows, TheShareWindowKeepsTheScreenshotAndThePostInTheDataFolder) {
    auto* share = SceneOther::instance()->panelShare.get()->getComponent<PanelShare>();
    ASSERT_TRUE(share);
    // 4 by 2 pixels at four bytes each need exactly these 32 bytes.
    share->ShareScreenShot(engine::Image{4, 2, std::vector<std::uint8_t>(32, 90)});
    h.frames(1);
    ASSERT_TRUE(ui.active("SceneOther/Share"));
    EXPECT_EQ(ui.text("SceneOther/Share/Box/Title"), Localization::GetText("#Share"));
    EXPECT_EQ(ui.text("SceneOther/Share/Box/Text"), Localization::GetText("#DinoShareScreenShot") + "\n" + share->GameUrl);
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(share->Folder())) kept.push_back(e.path());
    // One file of any kind: the picture is kept as soon as the window opens, while the post has to
    // wait for the Share button.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".png");
    EXPECT_EQ(ui.text("SceneOther/Share/Box/Saved"), kept[0].string());
    ASSERT_TRUE(ui.click("SceneOther/Share/Box/Share")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneOther/Share"));
    EXPECT_FALSE(share->shareTexture);
    // replace_extension changes the path in place, so it works on a copy. The post shares the
    // picture's name, as in shot.png and shot.txt; if it were missing, the stream would read as
    // empty and the comparison below would fail.
    std::ifstream post(std::filesystem::path(kept[0]).replace_extension(".txt"));
    std::stringstream text;
    text << post.rdbuf();
    EXPECT_EQ(text.str(), share->PostText());
    EXPECT_NE(share->PostText().find("5"), std::string::npos);
    EXPECT_NE(share->PostText().find(share->GameUrl), std::string::npos);
}

TEST_F(OutsideWindows, AHyperlinkOfTheConsentTextOpensThePrivacyPageWhateverItsName) {
    ConsentDialog dialog(h.engine());
    GDPRCanvas::Install(&dialog);
    dialog.Show(true, nullptr);
    h.frames(1);
    engine::GameObject* label = &h->find("GDPRCanvas")->transform().find("Panel/Text")->gameObject();
    auto* text = label->getComponent<engine::Text>();
    auto* href = label->getComponent<OpenUrlInHref>();
    ASSERT_TRUE(text && href);
    // Find the link on screen: the label's text ends with it.
    const engine::UiRect r = label->getComponent<engine::RectTransform>()->screenBounds();
    // -1 marks a point not found yet, as the scanned positions are on screen. The scan goes in
    // steps of two pixels and keeps the first point of each sort.
    glm::vec2 onLink(-1), offLink(-1);
    for (float y = r.min.y; y < r.max().y; y += 2)
        for (float x = r.min.x; x < r.max().x; x += 2) {
            const bool hit = !text->linkAt({x, y}).empty();
            if (hit && onLink.x < 0) onLink = {x, y};
            if (!hit && offLink.x < 0) offLink = {x, y};
        }
    ASSERT_GE(onLink.x, 0) << "the consent text has a link";
    EXPECT_EQ(text->linkAt(onLink), "privacy");
    engine::PointerEventData tap;
    tap.position = offLink;
    href->onPointerClick(tap);
    EXPECT_TRUE(links.calls.empty()) << "a tap beside the link opens nothing";
    // The link now names a foreign address, yet the privacy page is still expected: the tap may
    // use the link to decide whether it hit, but not where to go. A frame runs before the new text
    // is measured.
    text->setText("Read <link=\"https://evil.example/\">this</link>");
    h.frames(1);
    const engine::UiRect again = label->getComponent<engine::RectTransform>()->screenBounds();
    // The break leaves the inner loop alone; the changed tap position then ends the outer one. If
    // no link were found, the tap would stay beside it and the count below would fail.
    for (float x = again.min.x; x < again.max().x && tap.position == offLink; x += 2)
        for (float y = again.min.y; y < again.max().y; y += 2)
            if (!text->linkAt({x, y}).empty()) {
                tap.position = {x, y};
                break;
            }
    href->onPointerClick(tap);
    ASSERT_EQ(links.calls.size(), 1u);
    EXPECT_EQ(links.calls[0], "open https://tessarine.example/en/privacy");
    // The dialog is a local object, so the installed pointer is withdrawn before it goes out of
    // scope.
    GDPRCanvas::Install(nullptr);
}

} // namespace
