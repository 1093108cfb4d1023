/*
 * Checks the cross-promotion feature from parsing to download. Two small builders make XML text
 * that the config tests hand to the parser directly and that a local HTTP server serves in the
 * document tests, so both paths see the same shape of data. Version comparison and the choice of
 * update prompt are tested as plain calls, without a server. The document tests share static
 * settings, such as the address and the time-out, with the code under test, so the fixture sets
 * them before each test and resets them after it. The age of a kept copy is changed through its
 * stored stamp, without waiting for a day to pass.
 */
#include "services/CrossPromoConfig.h"
#include "services/CrossPromoDocument.h"
#include "services/UpdateNotificatorController.h"

#include "core/DoOnMainThread.h"
#include "core/PlayerPrefsX.h"

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/DateTime.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Lumoret::CrossPromo;

// Apart from the id passed in, the fields hold values the parser accepts, so a test changes just
// the part it is about. Both arguments go in as raw XML without escaping; extra lands between
// ShowIcon and Langs.
std::string game(const std::string& id, const std::string& extra = "") {
    return "<Game><BundleId>" + id + "</BundleId><PlayMarketId>https://play.google.com/store/apps/details?id=" + id +
           "</PlayMarketId><ForceUpdateVersion>1.0</ForceUpdateVersion><LatestVersion>1.2</LatestVersion>"
           "<Featured>false</Featured><Enabled>true</Enabled><ShowIcon>true</ShowIcon>" + extra +
           "<Langs><Lang><LangId>EN</LangId><Name>Other " + id + "</Name><Text>Play it</Text>"
           "<PicturePortraitURL>http://127.0.0.1/p.jpg</PicturePortraitURL><IconURL>http://127.0.0.1/i.jpg</IconURL>"
           "</Lang></Langs></Game>";
}

std::string document(const std::string& games) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><CrossPromo xmlns=\"Xk\"><Games>" + games + "</Games></CrossPromo>";
}

// Five games go in and two come out. An id with a slash or made of dots costs only its own game
// and not the document, and the unknown element does not cost the last game its place. Order is
// kept, so index 1 is com.maker.two.
TEST(CrossPromoConfigTest, ADocumentInItsNamespaceReadsItsGamesAndLeavesOutUnsafeIds) {
    const std::string text = document(game("com.maker.one") + game("../../settings") + game("a/b") + game("..") +
                                      game("com.maker.two", "<Unknown>x</Unknown>"));
    std::string error;
    auto cfg = CrossPromoConfig::LoadCfg(text, &error);
    ASSERT_TRUE(cfg) << error;
    ASSERT_EQ(cfg->Games.size(), 2u);
    EXPECT_EQ(cfg->Games[0].BundleId, "com.maker.one");
    EXPECT_EQ(cfg->Games[1].BundleId, "com.maker.two");
    EXPECT_TRUE(cfg->Games[0].Enabled);
    EXPECT_FALSE(cfg->Games[0].Featured);
    ASSERT_EQ(cfg->Games[0].Langs.size(), 1u);
    EXPECT_EQ(cfg->Games[0].Langs[0].Name, "Other com.maker.one");
    EXPECT_EQ(cfg->Games[0].ToString().rfind("[Game: ", 0), 0u);
    EXPECT_EQ(cfg->Games[0].Langs[0].ToString().rfind("[Lang: ", 0), 0u);
    // A successful LoadCfg also sets the shared instance, so both views must show the same two
    // games.
    ASSERT_TRUE(CrossPromoConfig::Instance());
    EXPECT_EQ(CrossPromoConfig::Instance()->Games.size(), 2u);
}

TEST(CrossPromoConfigTest, WhatIsNotACrossPromotionDocumentIsRejected) {
    // Entity b would expand to four copies of the ten-letter a, 40 characters. The document must
    // be refused even at this small size.
    const std::string bomb = "<!DOCTYPE CrossPromo [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                             "<CrossPromo xmlns=\"Xk\"><Games>&b;</Games></CrossPromo>";
    std::string many;
    // The bound is inclusive, so this makes kMaxGames + 1 games, the smallest count past the
    // limit.
    for (std::size_t i = 0; i <= CrossPromoConfig::kMaxGames; ++i) many += game("g" + std::to_string(i));
    // In the replaced game the 13 characters from the Enabled tag through true are swapped, so the
    // value yes rejects the whole document, where a bad id would drop one game. The run of spaces
    // is one byte past kMaxBytes, and the last text ends with its elements still open.
    const std::string cases[] = {
        "",
        "<html><body>Not found</body></html>",
        "<CrossPromo><Games>" + game("com.maker.one") + "</Games></CrossPromo>", // no namespace
        bomb,
        document(game("x", "").replace(game("x").find("<Enabled>true"), 13, "<Enabled>yes")),
        document(many),
        std::string(CrossPromoConfig::kMaxBytes + 1, ' '),
        "<CrossPromo xmlns=\"Xk\"><Games>",
    };
    // The failure message is cut to 80 characters because some of these texts are as long as the
    // size limit.
    for (const std::string& c : cases) EXPECT_FALSE(CrossPromoConfig::LoadCfg(c)) << c.substr(0, 80);
}

// Parts compare as numbers, so 1.10 is above 1.9, where a text comparison would say the reverse.
// If one version runs out of parts while all are equal, the longer one is greater, even when its
// extra part is zero. An empty version or a part that is not a number gives no result.
TEST(UpdatePromptTest, VersionsComparePartByPartAsWholeNumbers) {
    struct Case {
        const char *a, *b;
        std::optional<int> result;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.2", "1.2.0", -1}, {"1.2.0", "1.2", 1}, {"2.0", "2.0", 0},
        {"0.9", "1", -1},   {"1.x", "1.0", std::nullopt},            {"", "1.0", std::nullopt},
        {"1.0", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(UpdateNotificatorController::CompareVersions(c.a, c.b), c.result) << c.a << " " << c.b;
}

// Forced needs running below force and force no higher than latest, as with 1.0, 1.1 and 1.2.
// Otherwise a running version below the latest gives Optional, and an equal one gives None. A
// version that cannot be compared gives an empty result, which is not the same as None.
TEST(UpdatePromptTest, AForcedUpdateIsAskedOnlyUpToTheLatestVersion) {
    using P = UpdateNotificatorController::Prompt;
    struct Case {
        const char *force, *latest, *running;
        std::optional<P> prompt;
    } cases[] = {
        {"1.0", "1.2", "1.0", P::Optional}, // forced equal to running: the optional test follows
        {"1.1", "1.2", "1.0", P::Forced},
        {"1.2", "1.2", "1.2", P::None},
        {"9.0", "1.2", "1.0", P::Optional}, // forced past the latest: never locks the player out
        {"1.x", "1.2", "1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        CrossPromoConfig::Game g;
        g.ForceUpdateVersion = c.force;
        g.LatestVersion = c.latest;
        EXPECT_EQ(UpdateNotificatorController::Decide(g, c.running), c.prompt) << c.force << " " << c.latest;
    }
}

// The document as the game gets it, from a real server on this machine.
struct CrossPromoDocumentTest : ::testing::Test {
    engine::testing::Harness h;
    LocalHttpServer server{std::map<std::string, LocalHttpServer::Reply>{
        {"/cross.xml", {200, document(game("com.maker.one"))}}}};
    void SetUp() override {
        engine::Log::setStderr(false);
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        CrossPromoDocument::XML_URL = server.url() + "/cross.xml";
        CrossPromoDocument::timeoutMs = 300;
    }
    // These settings are static and outlive the fixture, so a value left here would reach the next
    // test.
    void TearDown() override {
        CrossPromoDocument::Clear();
        DoOnMainThread::Clear();
        CrossPromoDocument::XML_URL.clear();
        CrossPromoDocument::timeoutMs = 5000;
        engine::Log::setStderr(true);
    }
    /// Loads the document; what came (none for no document), and that it came at all.
    std::optional<CrossPromoConfig> load() {
        bool done = false;
        std::optional<CrossPromoConfig> got;
        // The callback writes to locals by reference, so it has to run before load returns. The
        // separate flag tells an empty result from a callback that never came.
        CrossPromoDocument::Load([&](std::optional<CrossPromoConfig> cfg) {
            got = std::move(cfg);
            done = true;
        });
        // The download has to finish on the worker pool first; the frames run afterwards deliver
        // its result. In the other order they could pass before there was anything to deliver.
        h->workers().waitIdle();
        h.runRealSeconds(0.25);
        EXPECT_TRUE(done);
        return got;
    }
    std::size_t requests() { return server.targets().size(); }
    // Moves the stored stamp back and leaves the clock alone. Calls add up as long as nothing
    // writes a new stamp between them.
    void age(double days) {
        const std::int64_t stamp = PlayerPrefsX::GetLong(CrossPromoDocument::PREFS_UPDATE_KEY);
        PlayerPrefsX::SetLong(CrossPromoDocument::PREFS_UPDATE_KEY,
                              stamp - std::int64_t(days * double(engine::DateTime::kTicksPerDay)));
    }
};

TEST_F(CrossPromoDocumentTest, AFreshDownloadIsKeptForADayAndAnExpiredOneIsFetchedAgain) {
    auto first = load();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Games.at(0).BundleId, "com.maker.one");
    EXPECT_EQ(requests(), 1u);
    EXPECT_TRUE(CrossPromoDocument::GetCachedXml());
    // Within the day: the kept copy, no request.
    age(0.5);
    EXPECT_TRUE(load());
    EXPECT_EQ(requests(), 1u);
    // A day and more: fetched again, and the new copy is stamped now.
    server.route("/cross.xml", {200, document(game("com.maker.two"))});
    age(1);
    auto refreshed = load();
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->Games.at(0).BundleId, "com.maker.two");
    EXPECT_EQ(requests(), 2u);
    EXPECT_TRUE(CrossPromoDocument::GetCachedXml());
}

TEST_F(CrossPromoDocumentTest, ErrorPagesBadDocumentsAndSilenceAreNeverKeptAndTheOldCopyServesOn) {
    ASSERT_TRUE(load());
    // Taken before the copy is aged, since GetCachedXml gives nothing for a stale copy.
    const std::string kept = *CrossPromoDocument::GetCachedXml();
    // Aged once for the whole loop. If a failed load renewed the stamp, later turns would be
    // served from the copy without asking the server.
    age(2);
    // The 500 reply carries a good document, so its status alone must turn it away. The second
    // reply is the reverse: a good status with a web page as its body.
    const LocalHttpServer::Reply bad[] = {
        {404, "<html><body>Not found</body></html>"},
        {200, "<html><body>Sign in to the hotel network</body></html>"},
        {200, "<!DOCTYPE x [<!ENTITY e \"e\">]><CrossPromo xmlns=\"Xk\"/>"},
        {500, document(game("com.maker.evil"))},
    };
    for (const auto& reply : bad) {
        server.route("/cross.xml", reply);
        auto got = load();
        ASSERT_TRUE(got) << reply.body;
        EXPECT_EQ(got->Games.at(0).BundleId, "com.maker.one") << reply.body;
        // Still stale: the next start asks again.
        EXPECT_FALSE(CrossPromoDocument::GetCachedXml()) << reply.body;
    }
    // A server that never answers: the load gives up after its time-out.
    server.hold(true);
    auto slow = load();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->Games.at(0).BundleId, "com.maker.one");
    // Read by its settings key because the copy is still stale. Equal text shows that none of the
    // failed loads wrote over it.
    EXPECT_EQ(h->settings().getString(CrossPromoDocument::PREFS_XML_KEY), kept);
}

TEST_F(CrossPromoDocumentTest, OfflineWithNothingKeptThereIsNoDocumentAndPlainHttpElsewhereIsRefused) {
    CrossPromoDocument::XML_URL = "http://127.0.0.1:9/cross.xml"; // nothing listens there
    EXPECT_FALSE(load());
    CrossPromoDocument::XML_URL = "http://content.example/cross.xml";
    EXPECT_FALSE(load());
    EXPECT_EQ(requests(), 0u);
    EXPECT_FALSE(CrossPromoDocument::GetCachedXml());
}

} // namespace
