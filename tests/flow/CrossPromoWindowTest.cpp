// The main menu's promotion window and button against a content server on this machine: what is
// chosen, what is fetched and kept, what is opened, and that nothing a download says reaches a
// file name or the link opener unchecked.
#include "flow/GameRunState.h"
#include "flow/SceneMenu.h"
#include "flow/UpdatePrompt.h"
#include "game/GameMenuServices.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/PlayerPrefsX.h"
#include "core/PlatformBuildSettings.h"
#include "services/CrossPromoButton.h"
#include "services/CrossPromoDocument.h"
#include "services/CrossPromoManager.h"
#include "services/LinkOpener.h"
#include "services/PromoPicture.h"

#include "engine/assets/DownloadedPicture.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "CrossPromoFixtures.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

namespace fx = crosspromo_fixture;
using namespace Lumoret::CrossPromo;

// Paths of the two UI parts under test; both parents may be up while their "/Box" or "/Game" child
// is hidden, so the tests ask about the child.
const std::string kWindow = "SceneMenu/Windows/CrossPromo";
const std::string kButton = "SceneMenu/Windows/MainMenu/NormalType/CrossPromoButton";

// Runs the real menu in a headless harness against a local server, with an opener that records
// links. Tests set the document with serve(), call openMenu() to load and download, then look at
// the UI, the request list and the data folder. Settings and files last through a test, while
// forgetRun() drops what is in memory, which is how a restart is played.
class CrossPromoWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        game_run_state::startFresh();
        forgetRun();
        // The update check reads the same document; it is tested on its own.
        UpdatePrompt::Started = true;
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        MyOpenURL::Install(&links);
        CrossPromoDocument::XML_URL = server.url() + "/cross.xml";
        // Short limits keep the tests quick when a server does not answer; they are statics, so
        // TearDown sets them back to 5000 and 8000.
        CrossPromoDocument::timeoutMs = 300;
        PromoPicture::timeoutMs = 300;
        // Pictures for three games are ready beforehand, so a test names only the games it wants
        // and replaces a route when a picture should fail.
        for (const char* id : {"com.maker.one", "com.maker.two", "com.maker.three"}) {
            server.route(std::string("/pic/") + id + ".jpg", {200, fx::jpeg(fx::landscape(480, 200))});
            server.route(std::string("/icon/") + id + ".png", {200, fx::png(fx::emblem(96))});
        }
    }
    void TearDown() override {
        CrossPromoDocument::Clear();
        DoOnMainThread::Clear();
        // The opener was installed by address and is a member of this fixture, so it has to be
        // taken out before the fixture is destroyed.
        MyOpenURL::Install(nullptr);
        CrossPromoDocument::XML_URL.clear();
        CrossPromoDocument::timeoutMs = 5000;
        PromoPicture::timeoutMs = 8000;
        forgetRun();
        game_run_state::leave();
        engine::Log::setStderr(true);
    }
    /// A new run of the game: nothing of the last one's promotion is in memory.
    static void forgetRun() {
        // Settings and the data folder are left alone on purpose: showing counts, taps, the kept
        // document and kept pictures must still be there for the next run.
        CrossPromoManager::cfg.reset();
        CrossPromoManager::CurrentPromo.reset();
        CrossPromoManager::ShowedPromo.reset();
        CrossPromoConfig::Instance().reset();
    }
    /// Brings the menu up (a new one replaces the last) and lets the downloads finish.
    void openMenu() {
        // The old menu has to be gone before the new one loads, otherwise a lookup by scene name
        // or UI path could find the wrong one.
        if (h->scenes().getSceneByName("UI_Menu")) {
            h->scenes().unloadSceneAsync("UI_Menu");
            ASSERT_TRUE(h.runUntil([&] { return !h->scenes().getSceneByName("UI_Menu"); }, 100));
        }
        ASSERT_TRUE(h.loadScene("UI_Menu", engine::LoadSceneMode::Additive));
        SceneMenu::instance()->canvas()->setEnabled(true);
        settle();
    }
    /// The document first, then the pictures it names.
    void settle() {
        // One round is not enough, because picture downloads start from a document that itself has
        // to be downloaded and handed back first. Waiting for the workers alone would not do
        // either: frames must run in between to pass results on.
        for (int i = 0; i < 3; ++i) {
            h->workers().waitIdle();
            h.runRealSeconds(0.2);
        }
    }
    void serve(const std::string& games) { server.route("/cross.xml", {200, fx::document(games)}); }
    std::string game(const std::string& id, bool featured = false, const std::string& store = "") {
        return fx::game(server.url(), id, featured, store);
    }
    // Counts requests whose target contains the given part, so "/pic/" covers the landscape
    // pictures of any game. Tests use it to tell a kept copy from a new download.
    std::size_t requestsFor(const std::string& part) {
        auto t = server.targets();
        return std::size_t(std::count_if(t.begin(), t.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; }));
    }
    bool kept(const std::string& file) { return std::filesystem::exists(h.dataDir() / file); }
    // Goes through the same service call as the game, then runs two frames so that the window's
    // state has settled before it is checked.
    void showThroughTheMenu() {
        GameMenuServices().ShowCrossPromo();
        h.frames(2);
    }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    std::vector<std::string> launched;
    // The first function stands in for the system's launcher: it notes the address and reports
    // success. The second drops the function it is handed, so that work is not run in these tests.
    LinkOpener links{[this](const std::string& url) {
                         launched.push_back(url);
                         return true;
                     },
                     [](std::function<void()>) {}};
    LocalHttpServer server{std::map<std::string, LocalHttpServer::Reply>{}};
};

TEST_F(CrossPromoWindowTest, AFreshGameIsShownWithItsPictureAndATapOpensItsStorePageForGood) {
    serve(game("com.maker.one"));
    openMenu();
    ASSERT_TRUE(CrossPromoManager::CurrentPromo && CrossPromoManager::CurrentPromo->IsLoaded());
    EXPECT_FALSE(ui.active(kWindow + "/Box")) << "hidden until the menu shows it";
    EXPECT_TRUE(kept("crosspromo_com.maker.one.jpg"));
    // The icon is served as a PNG at 96 pixels, yet it is kept under a ".jpg" name and comes out
    // 64 wide, so neither the name nor the size follows the download.
    EXPECT_TRUE(kept("icon_com.maker.one.jpg"));
    ASSERT_TRUE(CrossPromoManager::CurrentPromo->Icon);
    EXPECT_EQ(CrossPromoManager::CurrentPromo->Icon->width, 64);

    showThroughTheMenu();
    ASSERT_TRUE(ui.active(kWindow + "/Box"));
    EXPECT_EQ(ui.text(kWindow + "/Box/Name"), "Game one");
    EXPECT_EQ(ui.text(kWindow + "/Box/Desc"), "Sail to the volcano isles");
    EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.one"), 1);
    ASSERT_TRUE(ui.click(kWindow + "/Box/Play")) << ui.lastError();
    // The store link already has a query ("?id="), so the source tag is joined with "&".
    EXPECT_EQ(launched, std::vector<std::string>{
                            "https://play.google.com/store/apps/details?id=com.maker.one&utm_source=crosspromo"});
    EXPECT_FALSE(ui.active(kWindow + "/Box"));
    // The showing made the count 1; the tap raises it straight to the limit, which is what keeps
    // the game from being chosen again.
    EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.one"), CrossPromoManager::DEFAULT_SHOW_COUNT);

    // The next preparation finds nothing left to promote: the menu shows nothing.
    settle();
    // The promotion object still exists here, but it holds no game ready to show, so callers have
    // to ask IsLoaded() and not just test the pointer.
    EXPECT_FALSE(CrossPromoManager::CurrentPromo->IsLoaded());
    showThroughTheMenu();
    EXPECT_FALSE(ui.active(kWindow + "/Box"));
}

TEST_F(CrossPromoWindowTest, KeptPicturesServeTheNextRunAndAGameIsShownTenTimesAtMost) {
    serve(game("com.maker.one"));
    openMenu();
    ASSERT_EQ(requestsFor("/pic/"), 1u);
    // A later run, with the document expired and the server gone quiet on the pictures.
    forgetRun();
    // Moves the stored update time back by two days' worth of ticks, which makes the kept document
    // count as expired without waiting.
    PlayerPrefsX::SetLong(CrossPromoDocument::PREFS_UPDATE_KEY,
                          PlayerPrefsX::GetLong(CrossPromoDocument::PREFS_UPDATE_KEY) - 2 * engine::DateTime::kTicksPerDay);
    server.route("/pic/com.maker.one.jpg", {404, "<html>gone</html>"});
    // Starting from 8 leaves exactly two showings: the loop sees the count become 9 and then 10.
    h->settings().setInt(CrossPromoManager::GetBundleKey("com.maker.one"), 8);
    openMenu();
    EXPECT_EQ(requestsFor("/cross.xml"), 2u) << "the document is fetched again";
    EXPECT_EQ(requestsFor("/pic/"), 1u) << "the kept picture is never fetched again";
    for (int showing : {9, 10}) {
        ASSERT_TRUE(CrossPromoManager::CurrentPromo->IsLoaded()) << "showing " << showing;
        showThroughTheMenu();
        EXPECT_TRUE(ui.active(kWindow + "/Box"));
        EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.one"), showing);
        ASSERT_TRUE(ui.click(kWindow + "/Box/Close")) << ui.lastError();
        // The next promotion is prepared after the window closes, so it needs time before the
        // loop, or the final check, asks whether one is loaded.
        settle();
    }
    EXPECT_FALSE(CrossPromoManager::CurrentPromo->IsLoaded()) << "ten showings are enough";
    EXPECT_TRUE(launched.empty());
}

TEST_F(CrossPromoWindowTest, ErrorPagesAndOversizedPicturesAreNeitherShownNorKept) {
    // One byte over the limit, the smallest body that must be refused for its size.
    std::string big(PromoPicture::maxBytes + 1, '\x7f');
    // Four ways to fail: an error status, a good status with a page for a body, a real PNG one
    // pixel too wide though small in bytes, and a body too long. A check on the status or the byte
    // count alone would let some of them through.
    const LocalHttpServer::Reply bad[] = {
        {404, "<html><body>Not found</body></html>"},
        {200, "<html><body>Sign in to the hotel network</body></html>"}, // an HTML page as ".jpg"
        {200, fx::png(fx::landscape(PromoPicture::maxSide + 1, 4))},
        {200, big},
    };
    serve(game("com.maker.one"));
    for (const auto& reply : bad) {
        // Each reply meets a new run, so a result left from the reply before cannot decide the
        // outcome.
        forgetRun();
        server.route("/pic/com.maker.one.jpg", reply);
        openMenu();
        ASSERT_TRUE(CrossPromoManager::CurrentPromo) << reply.body.substr(0, 40);
        EXPECT_FALSE(CrossPromoManager::CurrentPromo->IsLoaded()) << reply.body.substr(0, 40);
        EXPECT_FALSE(kept("crosspromo_com.maker.one.jpg")) << reply.body.substr(0, 40);
        showThroughTheMenu();
        EXPECT_FALSE(ui.active(kWindow + "/Box"));
    }
    // A kept copy that is no picture (an older build kept error pages) is fetched again.
    std::filesystem::create_directories(h.dataDir());
    ASSERT_TRUE(engine::writeFileAtomic(h.dataDir() / "crosspromo_com.maker.one.jpg", "<html>404</html>"));
    server.route("/pic/com.maker.one.jpg", {200, fx::jpeg(fx::landscape(480, 200))});
    forgetRun();
    openMenu();
    EXPECT_TRUE(CrossPromoManager::CurrentPromo->IsLoaded());
    // Decoding the file again shows that the download replaced the planted page on disk, not just
    // that a picture reached memory.
    auto bytes = engine::readFile(h.dataDir() / "crosspromo_com.maker.one.jpg");
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(engine::decodeDownloadedPicture(*bytes));
}

TEST_F(CrossPromoWindowTest, OfflineAKeptDocumentAndPicturesStillPromoteAndWithNothingKeptTheWindowStaysHidden) {
    serve(game("com.maker.one"));
    openMenu();
    ASSERT_TRUE(CrossPromoManager::CurrentPromo->IsLoaded());
    // Offline: nothing listens at the document's address any more.
    CrossPromoDocument::XML_URL = "http://127.0.0.1:9/cross.xml";
    // Without this the promotion still in memory would satisfy the check, and the kept copies
    // would go untested.
    forgetRun();
    openMenu();
    EXPECT_TRUE(CrossPromoManager::CurrentPromo->IsLoaded()) << "the kept document and picture serve";
    // A first run offline: no document, nothing shown, the button waits.
    h->settings().deleteKey(CrossPromoDocument::PREFS_XML_KEY);
    forgetRun();
    openMenu();
    // No configuration at all is a different state from one with no game to show, and showing the
    // window must cope with both.
    EXPECT_FALSE(CrossPromoManager::cfg);
    showThroughTheMenu();
    EXPECT_FALSE(ui.active(kWindow + "/Box"));
    EXPECT_FALSE(ui.active(kButton + "/Game"));
}

TEST_F(CrossPromoWindowTest, HostileIdsAndLinksReachNoFileNameAndNoOpener) {
    // Each game is turned down for its own reason: an id that climbs out of the folder, a link
    // that is script, a store on a foreign host, a link whose real host follows the "@"
    // (play.google.com is merely the user part there), and the running game itself.
    serve(game("../../settings") + game("com.maker.evil", false, "javascript:alert(1)") +
          game("com.maker.far", false, "https://store.evil.example/app") +
          game("com.maker.user", false, "https://play.google.com@evil.example/x") + game(BuildSettings::bundle()));
    openMenu();
    ASSERT_TRUE(CrossPromoManager::cfg);
    EXPECT_FALSE(CrossPromoManager::CurrentPromo->IsLoaded());
    EXPECT_EQ(requestsFor("/pic/"), 0u) << "nothing was chosen, so nothing was fetched";
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().parent_path() / "settings.jpg"));
    // An id unfit for a file name gives an empty name, so callers must treat an empty result as a
    // refusal.
    EXPECT_EQ(CrossPromoManager::GetTextureFilename("../x"), "");
    EXPECT_EQ(CrossPromoManager::GetIconFilename("a/b"), "");
    // Even a caller that builds a name of its own gets nothing outside the data folder.
    bool came = false, gotPicture = true;
    // The address is good and the server would answer it, so the name alone can cause the refusal.
    // The callback must still run, with nothing in it; gotPicture starts true so that a false
    // value proves it was set.
    PromoPicture::Get("../outside.jpg", server.url() + "/pic/com.maker.one.jpg", [&](auto image) {
        came = true;
        gotPicture = bool(image);
    });
    settle();
    EXPECT_TRUE(came);
    EXPECT_FALSE(gotPicture);
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().parent_path() / "outside.jpg"));
    showThroughTheMenu();
    EXPECT_TRUE(launched.empty());
}

TEST(CrossPromoChoiceTest, FeaturedGamesComeFirstAndUnshowableOnesNever) {
    engine::testing::Harness h;
    const std::string self = BuildSettings::bundle();
    // Dereferences the loaded result directly, so it suits only documents that parse.
    auto doc = [](const std::string& games) { return *CrossPromoConfig::LoadCfg(fx::document(games)); };
    const std::string noEnglish = "<Lang><LangId>ru</LangId><Name>Igra</Name></Lang>";
    // Swaps the 13 characters of "<Enabled>true" for the false form. The text is built twice, but
    // both calls give the same string, so the position found in one fits the other.
    const std::string disabled =
        fx::game("", "com.maker.off").replace(fx::game("", "com.maker.off").find("<Enabled>true"), 13, "<Enabled>false");
    // The allowed ids are listed in sorted order because they are compared with the contents of a
    // std::set.
    struct Case {
        std::string games;
        std::vector<std::string> allowed; // empty: nothing shown
    } cases[] = {
        {fx::game("", self) + disabled, {}},
        {fx::game("", "com.maker.a") + fx::game("", "com.maker.b", true) + fx::game("", "com.maker.c"), {"com.maker.b"}},
        {fx::game("", "com.maker.a") + fx::game("", "com.maker.c"), {"com.maker.a", "com.maker.c"}},
        {fx::game("", "com.maker.ru", false, "", noEnglish), {}},
    };
    for (const Case& c : cases) {
        const CrossPromoConfig cfg = doc(c.games);
        // A fixed seed makes the draws repeatable; 40 of them are enough for both plain games to
        // turn up in the case that allows two.
        engine::Random random(7);
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            const auto* g = CrossPromoManager::ChooseGame(cfg, random);
            // A game counts as showable only if it was chosen and a language was found for it, so
            // the Russian-only game may fail at either step.
            const CrossPromoConfig::Game::Lang* lang = nullptr;
            if (g && CrossPromoManager::FindLang(*g, lang) && lang) seen.insert(g->BundleId);
        }
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), c.allowed) << c.games.substr(0, 60);
    }
    // The featured game gives way once it has been shown ten times.
    const CrossPromoConfig cfg = doc(fx::game("", "com.maker.a") + fx::game("", "com.maker.b", true));
    // The boundary from both sides: at 9 the featured game is still chosen, and one more showing,
    // making 10, hands the choice to the plain game.
    CrossPromoManager::DeltaBundleShowedCount("com.maker.b", 9);
    engine::Random random(3);
    EXPECT_EQ(CrossPromoManager::ChooseGame(cfg, random)->BundleId, "com.maker.b");
    CrossPromoManager::DeltaBundleShowedCount("com.maker.b", 1);
    EXPECT_EQ(CrossPromoManager::ChooseGame(cfg, random)->BundleId, "com.maker.a");
    // Counts stay within 0 and 10 whatever is stored or added.
    h->settings().setInt(CrossPromoManager::GetBundleKey("com.maker.a"), -5);
    EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.a"), 0);
    // From a stored -5, which reads as 0, adding 25 stops at 10.
    CrossPromoManager::DeltaBundleShowedCount("com.maker.a", 25);
    EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.a"), 10);
}

// Adds the platform settings that switch the menu's button on. They are created after the base
// set-up and before a test opens the menu, so the button finds them when it appears.
class CrossPromoButtonTest : public CrossPromoWindowTest {
protected:
    void SetUp() override {
        CrossPromoWindowTest::SetUp();
        features = h->createObject("features")->addComponent<PlatformBuildSettings>();
        features->featuresSettings = {{FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU, FeatureState::ENABLED,
                                       FeatureState::DISABLED, FeatureState::DISABLED}};
    }
    PlatformBuildSettings* features = nullptr;
};

TEST_F(CrossPromoButtonTest, TheFirstFeaturedGameIsOfferedUntilTappedThenTheNextEvenAfterARestart) {
    // Games two and three are both featured, so document order decides between them: two comes
    // first, though the plain game one stands ahead of it.
    serve(game("com.maker.one") + game("com.maker.two", true) + game("com.maker.three", true));
    openMenu();
    ASSERT_TRUE(ui.active(kButton + "/Game")) << "shown once its icon came";
    EXPECT_EQ(ui.text(kButton + "/Game/Name"), "Game two");
    EXPECT_FALSE(ui.active(kButton + "/Game/Glow"));
    // The glow is off at first, on after about 4.2 seconds and off again 1.6 seconds later. These
    // waits follow the button's own timing, so a change there needs new numbers here.
    h.runRealSeconds(4.2);
    EXPECT_TRUE(ui.active(kButton + "/Game/Glow")) << "a glow a while after it appears";
    h.runRealSeconds(1.6);
    EXPECT_FALSE(ui.active(kButton + "/Game/Glow"));

    ASSERT_TRUE(ui.click(kButton + "/Game/Plate")) << ui.lastError();
    EXPECT_EQ(launched, std::vector<std::string>{
                            "https://play.google.com/store/apps/details?id=com.maker.two&utm_source=crosspromo"});
    EXPECT_FALSE(ui.active(kButton + "/Game"));
    // The tap is stored in the settings under the game's id, which is why forgetRun() does not
    // bring the game back to the button.
    EXPECT_EQ(h->settings().getInt("ButtonCrossPromoClickedcom.maker.two"), 1);
    EXPECT_EQ(CrossPromoManager::GetBundleShowedCount("com.maker.two"), 0) << "the button leaves the window's counts";

    forgetRun();
    openMenu();
    EXPECT_EQ(ui.text(kButton + "/Game/Name"), "Game three");
    // Every game tapped: the button stays hidden.
    for (const char* id : {"com.maker.one", "com.maker.three"}) CrossPromoButton::SetPromoGameAsClickedOnButton(id);
    forgetRun();
    openMenu();
    EXPECT_FALSE(ui.active(kButton + "/Game"));
}

TEST_F(CrossPromoButtonTest, SwitchedOffOrWithoutAnIconTheButtonStaysHidden) {
    serve(game("com.maker.one"));
    features->featuresSettings[0].onGooglePlay = FeatureState::DISABLED;
    openMenu();
    EXPECT_FALSE(ui.active(kButton + "/Game"));
    // The window prepares its promotion even with the button off, and that accounts for the single
    // request; a second would mean the hidden button was downloading too.
    EXPECT_EQ(requestsFor("/icon/"), 1u) << "only the window's own icon download";
    features->featuresSettings[0].onGooglePlay = FeatureState::ENABLED;
    server.route("/icon/com.maker.one.png", {404, "<html>no</html>"});
    // The first half left a kept icon; unless it is removed, the button could use it and the 404
    // would never be met.
    std::filesystem::remove(h.dataDir() / "icon_com.maker.one.jpg");
    forgetRun();
    openMenu();
    EXPECT_FALSE(ui.active(kButton + "/Game"));
    EXPECT_FALSE(kept("icon_com.maker.one.jpg"));
}

} // namespace
