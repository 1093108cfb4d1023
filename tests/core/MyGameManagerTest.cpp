/*
 * These tests check how MyGameManager maps settings to stored keys, caches them and passes
 * graphics values on, and how AverageFPS moves the draw distance. Setters write through to the
 * harness's SettingsStore, and some getters keep the first value they read until ResetForNewRun.
 * Graphics calls land in RecordingGraphics, where the tests read them back. AverageFPS works
 * through the same static manager, so its tests set the manager's values first.
 */
#include "core/MyGameManager.h"
#include "core/AverageFPS.h"

#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using M = MyGameManager;

// The manager is static, so its cache is cleared on both sides of a test: before, to drop what
// others left, and after, so that nothing from this harness carries over. TearDown runs while the
// harness and graphics still exist.
class MyGameManagerTest : public ::testing::Test {
protected:
    void SetUp() override { M::ResetForNewRun(); }
    void TearDown() override { M::ResetForNewRun(); }
    engine::SettingsStore& store() { return h->settings(); }
    engine::testing::Harness h;
    RecordingGraphics graphics;
};

TEST_F(MyGameManagerTest, DefaultsWithNothingStored) {
    EXPECT_EQ(M::qualityLevel(), 2);
    EXPECT_FALSE(M::isQualitySet());
    EXPECT_TRUE(M::fog());
    EXPECT_TRUE(M::autoDistance());
    EXPECT_TRUE(M::autoTarget());
    EXPECT_EQ(M::cameraDistance(), 900);
    EXPECT_EQ(M::cameraSesitivity(), 50);
    EXPECT_EQ(M::soundVolume(), 1.0f);
    EXPECT_EQ(M::musicVolume(), 0.5f);
    EXPECT_EQ(M::rateUs(), -1);
    EXPECT_EQ(M::language(), "");
    EXPECT_TRUE(M::firstLaunchBegin());
    EXPECT_TRUE(M::firstLaunch30Days());
    // The default is the harness's device time in milliseconds since the epoch, not the real
    // clock.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         engine::testing::Harness::Options{}.deviceTime.time_since_epoch())
                         .count();
    EXPECT_EQ(M::firstLaunchTime(), now);
    EXPECT_FALSE(store().hasKey("firstLaunchTime_lowBits")); // the read stores nothing
    EXPECT_EQ(graphics.qualityLevels, std::vector<int>{2});  // first use sets the engine's level
}

TEST_F(MyGameManagerTest, InvertedBooleansReadOnOnlyForZero) {
    struct Case {
        int stored;
        bool reads;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{7, false}, Case{-1, false}}) {
        // The fog value is cached, so without this reset the second case would still read the
        // first case's value.
        M::ResetForNewRun();
        store().setInt("fog", c.stored);
        store().setInt("firstLaunchComplete", c.stored);
        // The stored number is inverted: 0 reads as on, and other values, negative ones included,
        // read as off.
        EXPECT_EQ(M::fog(), c.reads) << c.stored;
        EXPECT_EQ(M::firstLaunchComplete(), c.reads) << c.stored;
    }
    M::autoTarget(false);
    EXPECT_EQ(store().getInt("autoTarget", -5), 1);
    EXPECT_TRUE(M::autoTarget());
    M::autoDistance(false);
    EXPECT_EQ(store().getInt("autoDistance", -5), 1);
    EXPECT_FALSE(M::autoDistance());
}

TEST_F(MyGameManagerTest, CachedValuesAreReadOnce) {
    EXPECT_TRUE(M::fog());
    // A stored 1 would read as fog off, so a fresh read would show.
    store().setInt("fog", 1); // changed behind its back: the cache stands
    EXPECT_TRUE(M::fog());
    EXPECT_EQ(M::cameraDistance(), 900);
    store().setInt("cameraDistance", 700);
    EXPECT_EQ(M::cameraDistance(), 900);
    store().setInt("cameraSesitivity", 120); // not cached
    EXPECT_EQ(M::cameraSesitivity(), 120);
}

TEST_F(MyGameManagerTest, DrawDistanceIsClampedAndDerivedFromTheFraction) {
    struct Case {
        int set;
        int stored;
    };
    // The range is 500 to 1500: 3000 is cut to 1500, 100 is raised to 500, and 1234 passes
    // unchanged.
    for (const Case& c : {Case{3000, 1500}, Case{100, 500}, Case{1234, 1234}}) {
        M::cameraDistance(c.set);
        EXPECT_EQ(store().getInt("cameraDistance"), c.stored);
        EXPECT_EQ(M::cameraDistance(), c.stored);
    }
    M::SetCameraDistancePercent(0.3f);
    // The fraction spans the same range: 500 + 0.3 * 1000 = 800.
    EXPECT_EQ(store().getInt("cameraDistance"), 800);
}

TEST_F(MyGameManagerTest, QualityLevelTable) {
    struct Case {
        int level;
        float storm;
        int distance;
    };
    // Choosing a level also overwrites the draw distance, in the store as well as in the cache.
    // Level 1, for example, sets the storm value 0.9 and the distance 800.
    for (const Case& c : {Case{2, 1.0f, 1300}, Case{1, 0.9f, 800}, Case{0, 0.75f, 500}}) {
        M::qualityLevel(c.level);
        EXPECT_EQ(store().getInt("qualityLevel"), c.level);
        EXPECT_FLOAT_EQ(graphics.globals["_Storm"], c.storm);
        EXPECT_EQ(graphics.fogEnd, 1000);
        EXPECT_EQ(store().getInt("cameraDistance"), c.distance);
        EXPECT_EQ(M::cameraDistance(), c.distance);
    }
    // 1100 belongs to no level, so a distance written by the next call would be noticed.
    M::cameraDistance(1100);
    graphics.globals.clear();
    M::qualityLevel(5); // outside the table: neither the shader value nor the distance moves
    EXPECT_TRUE(graphics.globals.empty());
    EXPECT_EQ(M::cameraDistance(), 1100);
}

TEST_F(MyGameManagerTest, ForcingTheMenusLevelStoresItsDistanceAndResettingKeepsIt) {
    store().setInt("qualityLevel", 0);
    store().setInt("cameraDistance", 500);
    // Forcing replaces the level in use and writes that level's distance, 1300, over the stored
    // 500.
    M::SetForcedQualityLevel(2);
    EXPECT_EQ(M::qualityLevel(), 2);
    EXPECT_EQ(M::cameraDistance(), 1300);
    EXPECT_EQ(store().getInt("cameraDistance"), 1300);
    EXPECT_EQ(graphics.qualityLevels.back(), 2);

    M::ResetForcedQualityLevel();
    // The level returns to the stored 0, but the distance is not taken back to 500.
    EXPECT_EQ(M::qualityLevel(), 0);
    EXPECT_EQ(M::cameraDistance(), 1300);
    EXPECT_EQ(store().getInt("cameraDistance"), 1300);
    EXPECT_EQ(graphics.qualityLevels.back(), 0);
}

TEST_F(MyGameManagerTest, VolumeSettersKeepThePreviousValue) {
    M::soundVolume(0.3f);
    // Nothing was stored before, so the previous value is the default 1.0.
    EXPECT_EQ(store().getFloat("soundVolumeLast"), 1.0f);
    EXPECT_EQ(store().getFloat("soundVolume"), 0.3f);
    M::musicVolume(0.1f);
    M::musicVolume(0.2f);
    EXPECT_EQ(M::musicVolumeLast(), 0.1f);
    EXPECT_EQ(M::musicVolume(), 0.2f);
    // This needs more than 32 bits, so it survives only if both stored halves are written and
    // joined again.
    M::firstLaunchTime(std::int64_t(1) << 40);
    EXPECT_EQ(M::firstLaunchTime(), std::int64_t(1) << 40);
}

TEST_F(MyGameManagerTest, AutomaticDrawDistanceSteps) {
    struct Case {
        float average;
        int from;
        int to;
    };
    // A low average takes 10 off the distance and a high one adds 10, within 500 to 1500. An
    // average of 15.5 is between the two and leaves 900 as it is.
    for (const Case& c : {Case{12.9f, 900, 890}, Case{12.9f, 500, 500}, Case{15.5f, 900, 900},
                          Case{40.f, 1490, 1500}, Case{40.f, 1500, 1500}, Case{17.f, 600, 610}}) {
        M::cameraDistance(c.from);
        auto* fps = h->createObject("fps")->addComponent<AverageFPS>();
        int recomputed = 0;
        fps->WorldLoader = [&] { ++recomputed; };
        fps->averageValue = c.average;
        fps->UpdateCameraDistance();
        EXPECT_EQ(M::cameraDistance(), c.to) << c.average << " " << c.from;
        // Nothing is applied when the distance is already at the limit it would move towards. The
        // 15.5 case still counts as applied: the distance stays 900, but the world is recomputed
        // once.
        const bool applied = !(c.average > 15 && c.from >= 1500) && !(c.average < 15 && c.from <= 500);
        EXPECT_EQ(recomputed, applied ? 1 : 0) << c.average << " " << c.from;
        if (applied) {
            // Shadows reach a quarter of the draw distance: 890 gives 222.5. The cap of 750 is not
            // reached by these cases.
            EXPECT_FLOAT_EQ(graphics.shadowDistance, std::min(c.to * 0.25f, 750.f));
        }
    }
}

TEST_F(MyGameManagerTest, FrameRateSmoothingAndFogSwitchOff) {
    auto* fps = h->createObject("fps")->addComponent<AverageFPS>();
    fps->Measure(0); // a paused frame changes nothing
    EXPECT_EQ(fps->averageValue, 15);
    fps->Measure(0.1f);
    // One tenth of the 0.1 second frame enters the smoothed time. 1 / 0.01 gives 100 frames per
    // second, and averaging that with the starting 15 gives 57.5.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(fps->averageValue, (15 + 100) / 2.0f);

    fps->UpdateFog(); // fog setting on: the scene fog stays
    EXPECT_TRUE(graphics.fogOn);
    M::fog(false);
    // The repeating check also applies the fog setting, so no separate UpdateFog call is needed to
    // switch fog off.
    fps->ChechFPSRepeating();
    EXPECT_FALSE(graphics.fogOn);
    M::fog(true);
    fps->UpdateFog(); // never switched back on
    EXPECT_FALSE(graphics.fogOn);
}

} // namespace
