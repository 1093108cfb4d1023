/*
 * Checks the menu's backdrop component, which measures the frame rate while it stages a creature
 * and a rising object. Small tests put MainMenuDemo on a bare object and step it by hand or by
 * frames; the larger ones load the real Menu scene. The measured rate is turned into a quality
 * level and stored only when the backdrop goes away, so those tests have to close the menu before
 * they read the settings. Event listeners, the slot cache and the forced quality level outlive a
 * Harness, so the tests that touch them reset them around each run.
 */
#include "flow/MainMenuDemo.h"
#include "flow/SaveController.h"
#include "flow/SceneMenu.h"
#include "game/GameScenes.h"

#include "core/Events.h"
#include "core/MyGameManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::testing::Harness;

TEST(MenuBackdrop, TheAverageFrameRatePicksTheLevel) {
    // Both limits are exclusive: 40.5 gives level 2 but 40 gives 1, and 20.5 gives 1 but 20 gives
    // 0. NaN, which zero frames over zero time would produce, must end at the lowest level.
    struct Case {
        float fps;
        int level;
    } cases[] = {{40.5f, 2}, {40, 1},   {20.5f, 1}, {20, 0},
                 {0, 0},     {-0.f, 0}, {120, 2},   {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MainMenuDemo::QualityForFps(c.fps), c.level) << c.fps;
}

TEST(MenuBackdrop, FramesCountAfterTheFirstSecondAndLongFramesAreLeftOut) {
    Harness h;
    auto* demo = h->createObject("Backdrop")->addComponent<MainMenuDemo>();
    demo->setEnabled(false); // stepped by hand here
    demo->BenchStep(1.5f);
    EXPECT_EQ(demo->frames, 0);
    EXPECT_FLOAT_EQ(demo->benchTimer, -1) << "a frame of 1.5 s is neither counted nor timed";
    // Quarters add up exactly in binary, so the timer goes from -1 to 0 without rounding. That
    // matters because the next steps depend on what happens at exactly 0.
    for (int i = 0; i < 4; ++i)
        demo->BenchStep(0.25f);
    EXPECT_EQ(demo->frames, 0) << "the first second only brings the timer to 0";
    EXPECT_FLOAT_EQ(demo->benchTimer, 0);
    // The timer is tested before the step is added to it. The first half second finds 0 and is not
    // counted, the second finds 0.5 and is, so two steps give one frame.
    demo->BenchStep(0.5f);
    demo->BenchStep(0.5f);
    EXPECT_EQ(demo->frames, 1) << "a timer at exactly 0 does not count its frame";
    demo->BenchStep(0.5f);
    EXPECT_EQ(demo->frames, 2);
}

TEST(MenuBackdrop, TheFirstMenuCloseOfAnInstallStoresTheLevelItsFrameRateAllows) {
    struct Case {
        double frameSeconds;
        int level;
    } cases[] = {{1.0 / 60, 2}, {1.0 / 30, 1}, {1.0 / 15, 0}};
    for (const auto& c : cases) {
        // A frame of 1/60 s averages 60 and gives level 2, 1/30 s gives 30 and level 1, 1/15 s
        // gives 15 and level 0.
        Harness::Options o;
        o.frameSeconds = c.frameSeconds;
        Harness h(o);
        Events::instance().ClearAllListeners();
        MyGameManager::ResetForNewRun();
        registerGameScenes(h.engine(), nullptr);
        // An empty scene, there only so that loading it closes the menu and destroys the backdrop.
        h->scenes().registerScene("Elsewhere", [](engine::Engine&, engine::Scene&) {});
        ASSERT_TRUE(h.loadScene("Menu"));
        // The first second is not counted, so about three of the four seconds are measured.
        h.runScaledSeconds(4);
        EXPECT_FALSE(MyGameManager::isQualitySet()) << "nothing is stored while the menu is up";
        ASSERT_TRUE(h.loadScene("Elsewhere"));
        // The default of -1 is no valid level, so a missing key cannot pass for level 0.
        EXPECT_EQ(h->settings().getInt("qualityLevel", -1), c.level) << c.frameSeconds;

        // Later menus of the same install leave the level alone, however they run.
        MyGameManager::qualityLevel(1);
        ASSERT_TRUE(h.loadScene("Menu"));
        h.frames(5);
        ASSERT_TRUE(h.loadScene("Elsewhere"));
        EXPECT_EQ(h->settings().getInt("qualityLevel", -1), 1);
        MyGameManager::ResetForcedQualityLevel();
        Events::instance().ClearAllListeners();
    }
}

TEST(MenuBackdrop, AMenuClosedBeforeAnyFrameCountedStoresTheLowestLevel) {
    Harness h;
    MyGameManager::ResetForNewRun();
    auto* demo = h->createObject("Backdrop")->addComponent<MainMenuDemo>();
    // Too few frames to get past the uncounted first second, so the backdrop closes with nothing
    // to average and must still store a level.
    h.frames(10);
    EXPECT_EQ(demo->frames, 0);
    h->destroyImmediate(&demo->gameObject());
    EXPECT_EQ(h->settings().getInt("qualityLevel", -1), 0);
}

TEST(MenuBackdrop, TheStagedStartRunsOnTheFirstRunOrWithoutACurrentSlot) {
    struct Case {
        int slot, demo;
        // Short only when a slot is current and the demo flag is set: slot 2 with demo 1. Slot 0
        // with demo 0 is still staged.
        bool shortStart;
        int demoAfter;
    } cases[] = {{-1, 0, false, 1}, {0, 0, false, 1}, {-1, 1, false, 1}, {2, 1, true, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MainMenuDemo::ShortStart(c.slot, c.demo), c.shortStart) << c.slot << " " << c.demo;
        Harness h;
        SaveController::ResetCache();
        // Slot -1 stands for no stored key, so it is left unwritten.
        if (c.slot != -1) h->settings().setInt("CurrentSlot", c.slot);
        if (c.demo) h->settings().setInt("demo", c.demo);
        h->createObject("Backdrop")->addComponent<MainMenuDemo>();
        h.step();
        EXPECT_EQ(h->settings().getInt("demo", 0), c.demoAfter);
        SaveController::ResetCache();
    }
}

TEST(MenuBackdrop, TheRisingObjectStartsBelowAndComesUpAfterTwiceItsDelay) {
    Harness h;
    engine::GameObject* nessy = h->createObject("nessy");
    auto* demo = h->createObject("Backdrop")->addComponent<MainMenuDemo>();
    demo->nessy = nessy;
    // With a delay of 0.5 and a rise time of 1, the object waits until 1.0 s and is up at 2.0 s.
    // The checks fall at about 0.9 s and 2.1 s, on either side of that span.
    demo->nessyHeight = 2;
    demo->nessyTime = 1;
    demo->nessyDelay = 0.5f;
    h.step();
    EXPECT_FLOAT_EQ(nessy->transform().localPosition().y, -2);
    h.runScaledSeconds(0.9);
    EXPECT_FLOAT_EQ(nessy->transform().localPosition().y, -2) << "waits twice the delay";
    h.runScaledSeconds(1.2);
    EXPECT_NEAR(nessy->transform().localPosition().y, 0, 0.05) << "risen by its height";
}

// A first run's menu puts the third creature on stage: it walks from its start point to its
// prey at the end point, on the ground, and its arrival brings the hidden buttons in.
TEST(MenuBackdrop, TheCreatureWalksToItsPreyAndItsArrivalBringsTheButtonsIn) {
    Harness h;
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForNewRun();
    SaveController::ResetCache();
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene("Menu"));
    MainMenuDemo* demo = nullptr;
    ASSERT_TRUE(h.runUntil(
        [&] {
            demo = h->findObjectOfType<MainMenuDemo>();
            return demo && demo->currentDino;
        },
        600));
    ASSERT_EQ(demo->dinos.size(), 3u);
    EXPECT_EQ(demo->template_.creatureTemplate, demo->dinos[2].creatureTemplate) << "a first run shows the third";
    EXPECT_EQ(h->settings().getInt("demo", 0), 1);
    EXPECT_TRUE(demo->uiHidden) << "the buttons wait for the creature";
    EXPECT_EQ(demo->_currentDinoState, MainMenuDemo::DemoDinoState::moving);
    // Whether the creature eats depends on the one shown, so the prey here and the final state
    // below both follow canEat.
    if (demo->canEat) {
        EXPECT_NE(demo->currentPrey.get(), nullptr) << "its prey waits at the end";
    }

    engine::GameObject* body = demo->currentDino.get();
    const glm::vec3 end = demo->template_.endPoint->transform().position();
    // Measured before more time passes, so the walk is judged by the distance it covers and not by
    // a fixed position.
    const float far = glm::distance(body->transform().position(), end);
    h.runScaledSeconds(0.3);
    EXPECT_LT(glm::distance(body->transform().position(), end), far - 0.5f) << "it walks to the end";
    ASSERT_TRUE(h.runUntil([&] { return demo->_currentDinoState != MainMenuDemo::DemoDinoState::moving; }, 900));
    EXPECT_LT(glm::distance(body->transform().position(), end), 1.5f);
    ASSERT_TRUE(h.runUntil([&] { return !demo->uiHidden; }, 240)) << "the arrival shows the buttons";
    // Leaves time for the state that follows the arrival to settle into eating or idle.
    h.runScaledSeconds(3.5);
    EXPECT_EQ(demo->_currentDinoState, demo->canEat ? MainMenuDemo::DemoDinoState::eating
                                                     : MainMenuDemo::DemoDinoState::idle);
    Events::instance().ClearAllListeners();
}
