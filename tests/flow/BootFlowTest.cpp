/*
 * Runs the game's start in the test harness, from the data check in the Boot scene through Logo
 * and SceneLoader to the menu with its interface scenes. The good path is checked for scene order
 * and timing. The failure tests start from an empty or damaged asset folder and expect Boot to
 * stay, name the file and quit with a failure status. The game manager and the network clock keep
 * static state, so tests reset what they changed before the next one runs.
 */
#include "flow/GameDataCheck.h"
#include "flow/ObbDownloader.h"
#include "base/SceneLoader.h"
#include "game/GameScenes.h"

#include "core/DoOnMainThread.h"
#include "core/MyGameManager.h"
#include "core/MyNetworkTime.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <string>
#include <vector>

using engine::testing::Harness;
namespace fs = std::filesystem;

TEST(BootFlow, fromTheDataCheckThroughTheLogoAndTheLoaderToTheMenuWithItsInterfaceScenes) {
    Harness h;
    // The game manager's state is static and would otherwise carry over from an earlier test in
    // the same process.
    MyGameManager::ResetForNewRun();
    std::vector<std::string> loaded;
    // Added before the first scene loads, so that Boot itself appears in the list.
    h->scenes().addSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene(kFirstScene));
    // Island_menu is the last of the eight scenes to load, so once it is there the recorded list
    // is complete.
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 2000));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Logo", "SceneLoader", "Menu", "UI_Menu", "UI_Other",
                                                "UI_Offer", "Island_menu"}));
    // The interface scenes load beside Menu without taking over as the active scene.
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    EXPECT_TRUE(SceneLoader::IsMenu());
    EXPECT_NE(h->findObjectOfType<DoOnMainThread>(), nullptr) << "the queue outlives the first scene";
    EXPECT_EQ(MyGameManager::cameraDistance(), 1300) << "the menu draws at its forced quality level";
    MyGameManager::ResetForcedQualityLevel();
}

// The logo is still up after 0.25 s of game time and has to be gone within twenty frames after
// 0.35 s.
TEST(BootFlow, theLogoWaitsItsMomentBeforeHandingOver) {
    Harness h;
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene("Logo"));
    h.runScaledSeconds(0.25);
    EXPECT_EQ(h->scenes().activeScene()->name(), "Logo");
    h.runScaledSeconds(0.1);
    EXPECT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() != "Logo"; }, 20));
}

TEST(BootFlow, theLoaderTheMenuAndItsScenesLoadWhileTheLogoShowsAndComeInOnOneFrame) {
    Harness h;
    MyGameManager::ResetForNewRun();
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene("Logo"));
    EXPECT_TRUE(h->scenes().isPreloaded("SceneLoader"));
    // The wait stops on the first frame whose active scene is not Logo, and the checks below run
    // without another frame. Finding Menu and its four scenes there shows that they all came in
    // together.
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() != "Logo"; }, 40));
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    for (const char* scene : {"UI_Menu", "UI_Other", "UI_Offer", "Island_menu"})
        EXPECT_NE(h->scenes().getSceneByName(scene), nullptr) << scene;
    MyGameManager::ResetForcedQualityLevel();
}

TEST(BootFlow, missingGameDataIsNamedOnScreenAndTheGameQuits) {
    Harness::Options o;
    o.assetDir = std::string(TESSARINE_TEST_DATA) + "/empty";
    Harness h(o);
    registerGameScenes(h.engine(), nullptr);
    engine::LogCapture log;
    ASSERT_TRUE(h.loadScene(kFirstScene));
    // The error is logged during the scene load itself, before any time has passed.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "game data is missing: data/items"));
    // The message stays up for about ten seconds: no quit at 9.5 s, a quit by 10.5 s.
    h.runScaledSeconds(9.5);
    EXPECT_FALSE(h->quitRequested());
    h.runScaledSeconds(1.0);
    EXPECT_TRUE(h->quitRequested());
    EXPECT_EQ(h->exitStatus(), ObbDownloader::kDataFailureStatus) << "the run ends as a failure";
    EXPECT_EQ(h->scenes().activeScene()->name(), "Boot");
}

// The fraction is multiplied by 110 and not capped: 0.5 gives 55, 0.9 gives 99 and a finished load
// reads 110%.
TEST(BootFlow, loadProgressReadsAsAPercentOfOneHundredAndTen) {
    struct Case {
        float progress;
        const char* text;
    } cases[] = {
        {0.f, "Starting.. 0%"}, {0.5f, "Starting.. 55%"}, {0.9f, "Starting.. 99%"}, {1.f, "Starting.. 110%"}};
    for (const auto& c : cases)
        EXPECT_EQ(ObbDownloader::ProgressText(c.progress), c.text) << c.progress;
}

namespace {
/// The game's own assets copied to a folder of the test's, to be broken one file at a time.
struct AssetCopy {
    // The random number keeps copies apart when several test processes run at once.
    fs::path dir = fs::temp_directory_path() / ("tessarine-assets-" + std::to_string(std::random_device{}()));
    AssetCopy() {
        fs::create_directories(dir);
        for (const char* part : {"data", "ui"})
            fs::copy(fs::path(TESSARINE_ASSET_DIR) / part, dir / part, fs::copy_options::recursive);
    }
    // Deletes the folder, so a copy has to be declared before the harness or assets object that
    // reads from it, which is then destroyed first.
    ~AssetCopy() { fs::remove_all(dir); }
    /// The file behind an asset path ("data/items" is data/items.xml).
    fs::path fileOf(const std::string& asset) const {
        // Compares names without extension: for "data/items" it looks through data for a file
        // whose stem is "items".
        const fs::path p = dir / asset;
        for (const auto& e : fs::directory_iterator(p.parent_path()))
            if (e.path().stem() == p.filename()) return e.path();
        // An empty path means that no file has that name.
        return {};
    }
};

// Gives an empty string when the label or its text component is missing, so a comparison fails
// instead of the test crashing.
std::string labelText(Harness& h) {
    engine::GameObject* label = h->find("BootScreen/Label");
    auto* text = label ? label->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string{};
}
} // namespace

TEST(BootFlow, dataThatDoesNotReadIsNamedOnScreenAndTheGameQuitsWithAFailure) {
    // Each required table and layout in turn, missing or holding what its reader refuses.
    for (const GameDataCheck::Required& required : GameDataCheck::RequiredData()) {
        // "missing" is a marker for deleting the file; the other two are written into it as its
        // whole content. The last starts with bytes that cannot occur in UTF-8.
        for (const char* damage : {"missing", "<broken", "\xff\xfe not text"}) {
            // A fresh copy for each damage, so exactly one file is bad in each run.
            AssetCopy assets;
            const fs::path file = assets.fileOf(required.path);
            ASSERT_FALSE(file.empty()) << required.path;
            // Wrapped in a string_view because == on two char pointers would compare addresses.
            if (std::string_view(damage) == "missing")
                fs::remove(file);
            else
                std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
            Harness::Options o;
            o.assetDir = assets.dir;
            Harness h(o);
            registerGameScenes(h.engine(), nullptr);
            engine::LogCapture log;
            ASSERT_TRUE(h.loadScene(kFirstScene));
            // Read at 9.5 s, while the message is still up and the quit has not been requested.
            h.runScaledSeconds(9.5);
            const std::string expected =
                std::string(std::string_view(damage) == "missing" ? "Game data is missing: "
                                                                  : "Game data is damaged: ") +
                required.path;
            EXPECT_EQ(labelText(h), expected) << damage;
            EXPECT_FALSE(h->quitRequested());
            h.runScaledSeconds(1.0);
            EXPECT_TRUE(h->quitRequested()) << required.path << " " << damage;
            EXPECT_EQ(h->exitStatus(), ObbDownloader::kDataFailureStatus);
            EXPECT_EQ(h->scenes().activeScene()->name(), "Boot");
        }
    }
}

TEST(BootFlow, everyShippedLayoutThatDoesNotLoadIsNamed) {
    AssetCopy shipped;
    engine::Assets whole(shipped.dir);
    // The undamaged copy has to pass first, so that a problem found later comes from the damage.
    EXPECT_EQ(GameDataCheck::FirstProblem(whole), std::nullopt);
    const std::vector<std::string> layouts = GameDataCheck::ShippedLayouts(whole);
    for (const char* layout : {"ui/UI_Other", "ui/UI_Offer", "ui/Boot", "ui/tooltip"})
        EXPECT_NE(std::find(layouts.begin(), layouts.end(), layout), layouts.end()) << layout;
    // A few of the layouts loaded after the start, each broken in a way a forgiving parser reads.
    for (const char* layout : {"ui/UI_Other", "ui/UI_Offer", "ui/Boot", "ui/tooltip"}) {
        // An unclosed tag, a bare ampersand in an attribute and a second root element: none of
        // them is well-formed XML.
        for (const char* damage : {"<broken", "<Layout><Object name=\"a & b\"/></Layout>",
                                   "<Layout><Object/></Layout><Layout/>"}) {
            AssetCopy assets;
            std::ofstream(assets.fileOf(layout), std::ios::binary | std::ios::trunc) << damage;
            engine::Assets broken(assets.dir);
            engine::LogCapture log;
            // All other files are intact, so the first problem reported has to be the broken
            // layout.
            EXPECT_EQ(GameDataCheck::FirstProblem(broken), "Game data is damaged: " + std::string(layout))
                << damage;
        }
    }
}

// Boot may hand over in two ways: the server answers, or the settle timeout runs out. Either way
// the clock counts as settled, but only an answer makes it network time.
TEST(BootFlow, theLogoWaitsUntilTheNetworkClockHasSettled) {
    struct Case {
        const char* what;
        bool answers; ///< the server answers during the wait; otherwise not before its end
    };
    for (const Case c : {Case{"an answer", true}, Case{"silence", false}}) {
        Harness h;
        MyGameManager::ResetForNewRun();
        std::promise<void> release;
        // A shared future, because the function handed to the clock captures it by value and a
        // plain future cannot be copied.
        std::shared_future<void> gate = release.get_future().share();
        const engine::DateTime answer =
            engine::DateTime::fromParts(2026, 12, 27, 12, 0, 0, 0, engine::DateTimeKind::Local);
        // Started before Boot loads, so the scene finds a clock that is still waiting. The server
        // function blocks on the gate until the test releases it.
        MyNetworkTime& clock = MyNetworkTime::Start([gate, answer] {
            gate.wait();
            return answer;
        });
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        h.runRealSeconds(MyNetworkTime::SettleTimeoutSeconds() / 2);
        EXPECT_EQ(h->scenes().activeScene()->name(), "Boot") << c.what;
        EXPECT_TRUE(labelText(h).starts_with("Starting.. ")) << c.what << ": the wait shows its progress";
        EXPECT_FALSE(clock.settled());
        if (c.answers) {
            release.set_value();
            // Joining makes sure the answer has arrived before more frames run.
            clock.join();
        } else {
            // Together with the first half this passes the timeout by a tenth of a second, with
            // the server still silent.
            h.runRealSeconds(MyNetworkTime::SettleTimeoutSeconds() / 2 + 0.1);
        }
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() != "Boot"; }, 10)) << c.what;
        EXPECT_TRUE(clock.settled()) << c.what;
        EXPECT_EQ(clock.isNetworkTime(), c.answers) << c.what;
        if (!c.answers) {
            // The server call is still blocked here; without the release, join would never return.
            release.set_value();
            clock.join();
            EXPECT_FALSE(clock.isNetworkTime()) << "an answer after the wait changes nothing";
        }
        // The clock is shared by the whole process, so it is stopped before the next case starts
        // its own.
        MyNetworkTime::Stop();
        MyGameManager::ResetForcedQualityLevel();
    }
}
