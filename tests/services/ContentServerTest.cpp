// The maker's content server as the game reads it, from a real server on this machine serving the
// build's sample: the banner and other-games lists, their pictures, and what the game refuses.
#include "services/BannerLoader.h"
#include "services/BannerManager.h"
#include "services/ContentDownload.h"
#include "services/MarketSettings.h"
#include "services/OtherAppManager.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/QvEvents.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The sample lies next to the generated asset folder, hence the step up from it.
const std::filesystem::path kSample = std::filesystem::path(TESSARINE_GENERATED_ASSET_DIR) / ".." / "content-server";
// Names both list files on the server, /config/<bundle>.txt and /otherApp/<bundle>.txt.
const std::string kBundle = "com.tovalink.brambleholt";

// Binary mode keeps picture bytes unchanged on platforms that translate line ends. A file that
// cannot be opened gives an empty string.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// Every file of the build's sample, by its address on the server.
std::map<std::string, LocalHttpServer::Reply> sampleRoutes() {
    // Each key is the path below the sample folder with forward slashes, so
    // banners/google/Reefwatch.png is served as /banners/google/Reefwatch.png.
    std::map<std::string, LocalHttpServer::Reply> routes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSample))
        if (entry.is_regular_file())
            routes["/" + entry.path().lexically_relative(kSample).generic_string()] = {200, read(entry.path())};
    return routes;
}

// A valid picture of the given size, four bytes per pixel and all of them 200, returned as a
// string because that is what a reply's body takes.
std::string png(int w, int h) {
    engine::Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 200)};
    auto bytes = engine::Screenshot::encodePng(image);
    return {bytes.begin(), bytes.end()};
}

// A plain function with a global count, so that TearDown can remove the listener by the same
// address it was added with.
int g_bannerErrors = 0;
void countBannerError(const EventsBannerError&) {
    ++g_bannerErrors;
}

struct ContentServerTest : ::testing::Test {
    engine::testing::Harness h;
    LocalHttpServer server{sampleRoutes()};
    // Both managers are singletons that outlive the test, so SetUp and TearDown reset them to keep
    // one test's lists out of the next.
    BannerManager& banners = BannerManager::Instance();
    OtherAppManager& apps = OtherAppManager::instance();

    void SetUp() override {
        engine::Log::setStderr(false);
        // Stops here with the path if the sample was not built; otherwise the tests would fail
        // later on missing lists.
        ASSERT_TRUE(std::filesystem::exists(kSample / "config" / (kBundle + ".txt"))) << kSample;
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        ASSERT_TRUE(MarketSettings::SetServer(server.url()));
        // Kept short so that a server that never answers costs a fraction of a second; TearDown
        // puts back 5000.
        ContentDownload::timeoutMs = 300;
        banners.Reset();
        apps.Reset();
        g_bannerErrors = 0;
        Events::instance().AddListener(&countBannerError);
    }
    void TearDown() override {
        Events::instance().RemoveListener(&countBannerError);
        ContentDownload::Clear();
        banners.Reset();
        apps.Reset();
        MarketSettings::SetServer("");
        ContentDownload::timeoutMs = 5000;
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
    }
    /// Lets the workers finish and their results reach the main thread.
    void settle() {
        // Downloads finish on the workers and hand their results to the queue, so the frames have
        // to come second.
        h->workers().waitIdle();
        h.runRealSeconds(0.25);
    }
    std::vector<std::string> targets(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& t : server.targets())
            if (t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(ContentServerTest, BothListsAreReadOnceARunWithTheirOwnRandomSuffixes) {
    banners.Start();
    apps.Start();
    settle();
    ASSERT_TRUE(banners.isInit);
    ASSERT_EQ(banners.Banners.size(), 3u);
    EXPECT_EQ(banners.Banners[0].imageURL, server.url() + "/banners/google/Reefwatch.png");
    EXPECT_EQ(banners.Banners[0].bannerURL, "https://play.google.com/store/apps/details?id=com.tovalink.reefwatch");
    ASSERT_TRUE(apps.isInit);
    ASSERT_EQ(apps.OtherApps.size(), 3u);
    // The number is the entry's place in the list, put before its name by the manager.
    EXPECT_EQ(apps.OtherApps[0].appName, "1. Reefwatch");
    EXPECT_EQ(apps.OtherApps[2].appName, "3. Skyloft");
    EXPECT_EQ(apps.OtherApps[1].appIcon, server.url() + "/icon/emberpeak.png");
    EXPECT_EQ(apps.OtherApps[1].appCost, "$1.99");

    // The question mark is part of the prefix, so a request without a suffix would not be counted.
    const auto bannerList = targets("/config/" + kBundle + ".txt?");
    const auto appList = targets("/otherApp/" + kBundle + ".txt?");
    ASSERT_EQ(bannerList.size(), 1u);
    ASSERT_EQ(appList.size(), 1u);
    const std::string a = bannerList[0].substr(bannerList[0].find('?') + 1), b = appList[0].substr(appList[0].find('?') + 1);
    EXPECT_NE(a, b);
    for (const std::string& suffix : {a, b}) {
        ASSERT_FALSE(suffix.empty());
        EXPECT_EQ(suffix.find_first_not_of("0123456789"), std::string::npos) << suffix;
        // The suffix stays below the largest 32-bit signed integer. It is read as a 64-bit number
        // so that a larger one fails the check instead of the conversion.
        EXPECT_LT(std::stoll(suffix), 2147483647ll);
    }
    // A later scene's start keeps the list it has and asks nothing more.
    banners.Start();
    apps.Start();
    settle();
    EXPECT_EQ(server.targets().size(), 2u);
    EXPECT_EQ(apps.OtherApps.size(), 3u);
}

TEST_F(ContentServerTest, HostileEntriesAreLeftOutAndWhatIsNotAListKeepsNothing) {
    // The google entries try a path that climbs out of its folder, a full address as a name, a
    // user@host form, a fragment and a number for a name. Only the last is kept. For google AppURl
    // is a package id appended to the store address, while for amazon it is a whole address that
    // has to lead to the shop itself.
    const std::string hostile = R"({"google":[
        {"AppName":"../../settings","AppURl":"com.maker.one"},
        {"AppName":"http://evil.example/x","AppURl":"com.maker.one"},
        {"AppName":"Good","AppURl":"x@evil.example"},
        {"AppName":"Good","AppURl":"com.maker.one#../../x"},
        {"AppName":7,"AppURl":"com.maker.one"},
        {"AppName":"Good","AppURl":"com.maker.good"}],
      "amazon":[{"AppName":"Shop","AppURl":"https://evil.example/app"},
                {"AppName":"Shop","AppURl":"https://www.amazon.com/dp/B1"}]})";
    ASSERT_TRUE(banners.ParseConfig(hostile));
    ASSERT_EQ(banners.Banners.size(), 1u);
    EXPECT_EQ(banners.Banners[0].bannerURL, "https://play.google.com/store/apps/details?id=com.maker.good");
    // The same text is read again, now from the amazon array. The result replaces the google entry
    // instead of joining it.
    banners.MarketID = MarketName::amazon;
    ASSERT_TRUE(banners.ParseConfig(hostile));
    ASSERT_EQ(banners.Banners.size(), 1u);
    EXPECT_EQ(banners.Banners[0].bannerURL, "https://www.amazon.com/dp/B1");

    // One has an icon path that climbs and Three has no cost, so both are dropped. Two becomes "1.
    // Two" because the numbering counts the entries kept, not their places in the file.
    const std::string appsHostile = R"({"google":[
        {"AppName":"One","AppDescription":"d","AppURl":"com.maker.one","AppIcon":"../icon","AppCost":"Free"},
        {"AppName":"Two","AppDescription":"d","AppURl":"com.maker.two","AppIcon":"two","AppCost":"Free"},
        {"AppName":"Three","AppDescription":"d","AppURl":"com.maker.three","AppIcon":"three"}]})";
    apps.MarketID = MarketName::google;
    ASSERT_TRUE(apps.ParseConfig(appsHostile));
    ASSERT_EQ(apps.OtherApps.size(), 1u);
    EXPECT_EQ(apps.OtherApps[0].appName, "1. Two");

    // `apps` still holds an entry from the good list above, so these also show that a failed parse
    // clears the old list and its isInit flag.
    for (const char* bad : {"<html><body>Not found</body></html>", "[]", R"({"google":{}})", "", "{\"google\":["}) {
        EXPECT_FALSE(apps.ParseConfig(bad)) << bad;
        EXPECT_FALSE(apps.isInit) << bad;
        EXPECT_TRUE(apps.OtherApps.empty()) << bad;
        // A new manager for each text, so isInit cannot be left over from the successful parses
        // earlier.
        BannerManager fresh;
        EXPECT_FALSE(fresh.ParseConfig(bad)) << bad;
        EXPECT_FALSE(fresh.isInit) << bad;
    }
    // A market the list does not name: an empty list, read.
    EXPECT_TRUE(apps.ParseConfig(R"({"ios":[]})"));
    // True here separates a list that was read but has nothing for this market from one that could
    // not be read.
    EXPECT_TRUE(apps.isInit);
    EXPECT_TRUE(apps.OtherApps.empty());
}

TEST_F(ContentServerTest, FailedListsRaiseTheBannerErrorAndEndTheWaitOfflineSlowOrRefused) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each arrange step runs just before its own request. The oversized reply is a single byte
    // past the limit, so it tests the limit itself.
    const Case cases[] = {
        {"error page", [&] { server.route("/config/" + kBundle + ".txt", {404, "<html>Not found</html>"}); }},
        {"too large", [&] { server.route("/config/" + kBundle + ".txt", {200, std::string(ContentDownload::kMaxListBytes + 1, ' ')}); }},
        {"offline", [&] { MarketSettings::SetServer("http://127.0.0.1:9"); }},
        {"silent", [&] { server.hold(true); }},
    };
    for (const Case& c : cases) {
        // Without the reset Start would keep its finished state from the previous case and send
        // nothing.
        banners.Reset();
        g_bannerErrors = 0;
        c.arrange();
        banners.Start();
        settle();
        // Finished but not initialised: whoever waits for the banners can go on, and isInit tells
        // them there is no list.
        EXPECT_TRUE(banners.finished()) << c.name;
        EXPECT_FALSE(banners.isInit) << c.name;
        EXPECT_EQ(g_bannerErrors, 1) << c.name;
        // Undoes the silent and offline cases so that the next one starts with a server that
        // answers.
        server.hold(false);
        MarketSettings::SetServer(server.url());
    }
    // A server that is neither https nor on this machine is never asked.
    EXPECT_FALSE(MarketSettings::SetServer("http://content.example/"));
    // A refused address also clears the one set before, so no request goes to the old server by
    // mistake.
    EXPECT_TRUE(MarketSettings::ServerURL.empty());
    banners.Reset();
    g_bannerErrors = 0;
    banners.Start();
    // There was no settle() in between, so with no server Start finishes on the spot, and it
    // raises no error event.
    EXPECT_TRUE(banners.finished());
    EXPECT_EQ(g_bannerErrors, 0);
}

TEST_F(ContentServerTest, PicturesAreDecodedAndCheckedBeforeTheyAreKept) {
    banners.Start();
    settle();
    ASSERT_EQ(banners.Banners.size(), 3u);
    // These two replies test separate checks: a good status with a body that is no picture, then a
    // real picture sent with an error status.
    server.route("/banners/google/Emberpeak.png", {200, "<html><body>Not found</body></html>"});
    server.route("/banners/google/Skyloft.png", {404, png(8, 8)});
    int done = 0;
    for (MyBanner& b : banners.Banners) banners.LoadImage(b, [&] { ++done; });
    settle();
    // The callback runs for failed downloads too, so a caller counting them down does not hang.
    EXPECT_EQ(done, 3);
    ASSERT_TRUE(banners.Banners[0].IsLoading);
    ASSERT_TRUE(banners.Banners[0].appSprite);
    EXPECT_EQ(banners.Banners[0].appSprite->size, glm::vec2(384, 96));
    EXPECT_FALSE(banners.Banners[1].IsLoading) << "an HTML page is no picture";
    EXPECT_FALSE(banners.Banners[2].IsLoading) << "an error reply is no picture";
    EXPECT_FALSE(banners.Banners[2].appSprite);

    // In a PNG the width is a big-endian number at bytes 16 to 19, after the signature and the
    // header chunk's length and type. 0x1388 is 5000.
    std::string huge = png(8, 8);
    // The header says 5000 x 8: refused before it is unpacked.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    // Opens with the JPEG signature but has only filler behind it, so recognising the first bytes
    // is not enough to accept it.
    std::string jpegish = "\xff\xd8\xff" + std::string(40, 'x');
    // A picture exactly kMaxPictureSide wide is still accepted, so that limit is inclusive; the
    // last entry is one byte over the size limit.
    const std::pair<std::string, bool> cases[] = {
        {png(8, 8), true}, {png(ContentDownload::kMaxPictureSide, 1), true}, {huge, false}, {jpegish, false},
        {"GIF89a....", false}, {"", false}, {std::string(ContentDownload::kMaxPictureBytes + 1, '\x89'), false}};
    for (const auto& [bytes, ok] : cases) EXPECT_EQ(ContentDownload::Decode(bytes).has_value(), ok) << bytes.substr(0, 8);
}

TEST_F(ContentServerTest, TheBannerLoaderNeverWaitsPastTheListItsTimeOutOrAMissingServer) {
    // Builds a loader for a given manager. The next scene is cleared so that a loader that is done
    // does not leave the test's scene.
    auto loaderFor = [&](BannerManager& manager) {
        auto* o = h->createObject("loader");
        auto* l = o->addComponent<BannerLoader>();
        l->bannerManager = &manager;
        l->nextScene.clear();
        l->timeOut = 0.5f;
        return l;
    };
    // No server: done at once, no banner.
    MarketSettings::SetServer("");
    BannerManager none;
    none.Start();
    BannerLoader* first = loaderFor(none);
    first->Show();
    // One frame is enough, since this manager has already finished and the loader has nothing to
    // wait for.
    h.frames(1);
    EXPECT_FALSE(first->waiting());
    EXPECT_TRUE(first->noBanner());
    // A server that never answers: on after the loader's time-out, before the request's own.
    MarketSettings::SetServer(server.url());
    // Longer than the loader's 0.5 seconds, so it is the loader's own time-out that ends the wait.
    ContentDownload::timeoutMs = 1000;
    server.hold(true);
    banners.Start();
    BannerLoader* second = loaderFor(banners);
    second->Show();
    // At 0.3 seconds the loader is still waiting; 0.4 more makes 0.7, past its limit.
    h.runRealSeconds(0.3);
    EXPECT_TRUE(second->waiting());
    h.runRealSeconds(0.4);
    EXPECT_FALSE(second->waiting());
    EXPECT_FALSE(second->isShow);
    server.hold(false);
    h->workers().waitIdle(); // the held request has given up
    // A good list: a banner with its picture.
    ContentDownload::timeoutMs = 3000;
    // Clears the failed attempt, so that Start asks the server again.
    banners.Reset();
    banners.Start();
    BannerLoader* third = loaderFor(banners);
    // Leaves time for both downloads; at half a second the loader could give up before the picture
    // arrives.
    third->timeOut = 5;
    third->Show();
    // List and picture come one after the other, and each needs its worker to finish and then
    // frames to deliver it. Twenty rounds of 0.1 seconds stay well inside the loader's 5.
    for (int i = 0; i < 20 && !third->isShow; ++i) {
        h->workers().waitIdle();
        h.runRealSeconds(0.1);
    }
    ASSERT_TRUE(third->isShow);
    EXPECT_FALSE(third->noBanner());
    ASSERT_TRUE(third->thisBanner);
    EXPECT_TRUE(third->thisBanner->IsLoading);
}

} // namespace
