#include "flow/ObbDownloader.h"
#include "flow/SceneLoader.h"
#include "game/GameScenes.h"

#include "core/DoOnMainThread.h"
#include "core/MyGameManager.h"

#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using engine::testing::Harness;

TEST(BootFlow, fromTheDataCheckThroughTheLogoAndTheLoaderToTheMenuWithItsInterfaceScenes) {
    Harness h;
    MyGameManager::ResetForNewRun();
    std::vector<std::string> loaded;
    h->scenes().addSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 2000));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Logo", "SceneLoader", "Menu", "UI_Menu", "UI_Other",
                                                "UI_Offer", "Island_menu"}));
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    EXPECT_TRUE(SceneLoader::IsMenu());
    EXPECT_NE(h->findObjectOfType<DoOnMainThread>(), nullptr) << "the queue outlives the first scene";
    EXPECT_EQ(MyGameManager::cameraDistance(), 1300) << "the menu draws at its forced quality level";
    MyGameManager::ResetForcedQualityLevel();
}

TEST(BootFlow, theLogoWaitsItsMomentBeforeHandingOver) {
    Harness h;
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene("Logo"));
    h.runScaledSeconds(0.25);
    EXPECT_EQ(h->scenes().activeScene()->name(), "Logo");
    h.runScaledSeconds(0.1);
    EXPECT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() != "Logo"; }, 20));
}

TEST(BootFlow, missingGameDataIsNamedOnScreenAndTheGameQuits) {
    Harness::Options o;
    o.assetDir = std::string(TESSARINE_TEST_DATA) + "/empty";
    Harness h(o);
    registerGameScenes(h.engine(), nullptr);
    engine::LogCapture log;
    ASSERT_TRUE(h.loadScene(kFirstScene));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "game data is missing: data/items"));
    h.runScaledSeconds(9.5);
    EXPECT_FALSE(h->quitRequested());
    h.runScaledSeconds(1.0);
    EXPECT_TRUE(h->quitRequested());
    EXPECT_EQ(h->scenes().activeScene()->name(), "Boot");
}

TEST(BootFlow, loadProgressReadsAsAPercentOfOneHundredAndTen) {
    struct Case {
        float progress;
        const char* text;
    } cases[] = {
        {0.f, "Starting.. 0%"}, {0.5f, "Starting.. 55%"}, {0.9f, "Starting.. 99%"}, {1.f, "Starting.. 110%"}};
    for (const auto& c : cases)
        EXPECT_EQ(ObbDownloader::ProgressText(c.progress), c.text) << c.progress;
}
