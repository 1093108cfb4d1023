#include "flow/PanelSavePosition.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"

#include "base/MApplication.h"
#include "flow/SceneOther.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "environment/AtmosphereCreator.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Block and Unblock move one counter in opposite directions: 1 means the player is held, 0 that
// the calls balance, and a negative value would reveal a release too many.
struct Standing final : PlayerScene {
    glm::vec3 at{0, 0, 0};
    int blocks = 0;
    glm::vec3 position() const override { return at; }
    void Block() override { ++blocks; }
    void Unblock() override { --blocks; }
};

struct Bedroom {
    engine::testing::Harness h;
    Standing scene;
    SaveManager* manager = nullptr;
    PanelSavePosition* panel = nullptr;
    Bedroom() {
        engine::Log::setStderr(false);
        // Listeners are cleared before the components are created; doing it later would drop
        // whatever they had registered.
        Events::instance().ClearAllListeners();
        PlayerScene::Install(&scene);
        SaveController::ResetCache();
        SaveController::SetCurrentSlot(0);
        MyPlayer::NewGame();
        manager = h->createObject("island root")->addComponent<SaveManager>();
        panel = h->createObject("bed dialog")->addComponent<PanelSavePosition>();
        panel->saveManager = manager;
        panel->Init();
    }
    // Pending writes are finished first, so that none runs on into the next room. The scene is a
    // member, so its pointer is withdrawn before it is destroyed.
    ~Bedroom() {
        SaveController::WaitForWrites();
        PlayerScene::Install(nullptr);
        Events::instance().ClearAllListeners();
        SaveController::ResetCache();
        engine::Log::setStderr(true);
    }
    // Saves are written in the background. Without the wait, a missing file could mean a late
    // write as well as no save.
    bool slotWritten() {
        SaveController::WaitForWrites();
        return fs::exists(SaveController::GetPathData(0));
    }
};

} // namespace

TEST(PanelSavePosition, savingMovesTheBedHereUnlessItIsAlreadyHere) {
    struct Case {
        const char* name;
        glm::vec3 bed, here;
        bool close;
        bool saved;
        glm::vec3 bedAfter;
    };
    const Case cases[] = {
        {"elsewhere", {1, 0, 1}, {5, 0, 5}, false, true, {5, 0, 5}},
        {"exactly at the bed", {5, 0, 5}, {5, 0, 5}, false, false, {5, 0, 5}},
        {"closed without saving", {1, 0, 1}, {5, 0, 5}, true, false, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        // A new room for each case, so neither the player's data nor the cached save carries over.
        Bedroom b;
        MyPlayer::instance().bedPosition(c.bed);
        MyPlayer::instance().savePosition = {9, 9, 9}; // a pose on record: opening alone saves nothing
        b.scene.at = c.here;
        // Raises the event instead of calling Show(), so the dialog's own subscription is tested
        // too.
        WorldEvents::SaveBedPosition();
        EXPECT_TRUE(MApplication::fullMenu()) << c.name;
        EXPECT_FALSE(b.slotWritten()) << c.name;
        c.close ? b.panel->CloseClick() : b.panel->SaveClick();
        EXPECT_FALSE(MApplication::fullMenu()) << c.name;
        EXPECT_EQ(MyPlayer::instance().bedPosition(), c.bedAfter) << c.name;
        EXPECT_EQ(b.slotWritten(), c.saved) << c.name;
    }
}

// Here savePosition is left as NewGame() made it. Show() alone then moves the bed and writes the
// slot, which is why the other saving test sets a pose first.
TEST(PanelSavePosition, aFirstVisitWithNoPoseOnRecordSavesAtOnce) {
    Bedroom b;
    b.scene.at = {3, 0, 3};
    b.panel->Show();
    EXPECT_EQ(MyPlayer::instance().bedPosition(), glm::vec3(3, 0, 3));
    EXPECT_TRUE(b.slotWritten());
}

namespace {

/// The bedroom with a sky clock that runs and the overlay scene's input blocker.
struct NightRoom : Bedroom {
    AtmosphereCreator* sky = nullptr;
    engine::GameObject* blocker = nullptr;
    NightRoom(float hour) {
        auto* other = h->createObject("other root");
        blocker = h->createObject("blocker");
        blocker->setActive(false);
        // The component is added while its object is inactive, so the blocker is already assigned
        // when activation starts it.
        other->setActive(false);
        other->addComponent<SceneOther>()->blocker = blocker;
        other->setActive(true);
        sky = h->createObject("sun")->addComponent<AtmosphereCreator>();
        sky->changeTimeOfDay = true;
        sky->currentHour = hour;
        h.step();
        MyPlayer& p = MyPlayer::instance();
        // Filled to the maximum, so that the food spent is simply the maximum minus what is left.
        p.stats.SetStatValue(StatEnum::FOOD, p.stats.GetStatValue(StatEnum::MAX_FOOD));
        p.savePosition = {2, 0, 2}; // a pose on record: opening the dialog saves nothing
        panel->Show();
    }
    bool asleep() const { return sky->isRewinding(); }
    float food() const { return MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD); }
};

} // namespace

TEST(PanelSavePosition, sleepRunsTheSkyClockToTheHourAtAThirdOfTheFoodPerDay) {
    struct Case {
        const char* name;
        float from;
        bool dawn;
        float hours; ///< game hours asleep
    };
    // Dawn is 8 and nightfall 19: from 22 it is 2 hours to midnight plus 8, from 9 it is 19 - 9 =
    // 10, and from 7 just 1.
    const Case cases[] = {
        {"22:00 until dawn, through midnight", 22, true, 10},
        {"9:00 until nightfall", 9, false, 10},
        {"7:00 until dawn", 7, true, 1},
    };
    for (const Case& c : cases) {
        NightRoom r(c.from);
        const float maxFood = MyPlayer::instance().stats.GetStatValue(StatEnum::MAX_FOOD);
        const float daySpeed = r.sky->timeOfDaySpeed;
        c.dawn ? r.panel->SleepUntilDawn() : r.panel->SleepUntilNightFall();
        EXPECT_TRUE(r.asleep()) << c.name;
        EXPECT_FALSE(r.panel->gameObject().activeSelf()) << c.name;
        EXPECT_EQ(r.scene.blocks, 1) << c.name;
        EXPECT_TRUE(r.blocker->activeSelf()) << c.name;
        int frames = 0;
        // The frame limit turns a sleeper who never wakes into a failed check instead of a hang.
        while (r.asleep() && frames < 100000) {
            r.h.step();
            ++frames;
        }
        const float target = c.dawn ? 8.f : 19.f;
        // The clock stops on the first frame past the hour: at most one frame of fast time over.
        const float overshoot = r.panel->rewindSpeed * 2 / 60;
        EXPECT_GE(r.sky->currentHour, target) << c.name;
        EXPECT_LE(r.sky->currentHour, target + overshoot) << c.name;
        // A third of the food per 24 hours is 1/72 per hour. With a maximum of 72, ten hours cost
        // 10; the tolerance is the food for the permitted overshoot.
        EXPECT_NEAR(maxFood - r.food(), maxFood / 72 * c.hours, maxFood / 72 * overshoot) << c.name;
        EXPECT_EQ(r.sky->timeOfDaySpeed, daySpeed) << c.name << ": the day speed is back";
        EXPECT_EQ(r.scene.blocks, 0) << c.name;
        EXPECT_FALSE(r.blocker->activeSelf()) << c.name;
        EXPECT_FALSE(r.slotWritten()) << c.name << ": sleeping saves nothing";
    }
}

TEST(PanelSavePosition, aStarvingSleeperWakesWhenTheFoodRunsOut) {
    NightRoom r(22);
    // One unit lasts 72 / maximum game hours, for example 0.72 with a maximum of 100, so the food
    // ends long before dawn.
    MyPlayer::instance().stats.SetStatValue(StatEnum::FOOD, 1);
    const float start = r.sky->currentHour;
    r.panel->SleepUntilDawn();
    int frames = 0;
    while (r.asleep() && frames < 100000) {
        r.h.step();
        ++frames;
    }
    // Exact equality: the food stops at zero and does not go below it.
    EXPECT_EQ(r.food(), 0);
    EXPECT_LT(r.sky->currentHour - start, 1.f) << "within the first game hour";
    EXPECT_EQ(r.scene.blocks, 0);
    EXPECT_FALSE(r.blocker->activeSelf());
}

// The plain room has no AtmosphereCreator. The request has to be refused before the player is
// blocked or the dialog closed, as waking depends on the clock.
TEST(PanelSavePosition, withoutASkyClockNobodyIsPutToSleep) {
    Bedroom b;
    b.panel->Show();
    b.panel->SleepUntilDawn();
    EXPECT_EQ(b.scene.blocks, 0) << "nothing could wake the player";
    EXPECT_TRUE(b.panel->gameObject().activeSelf());
}
