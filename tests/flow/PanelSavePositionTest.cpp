#include "flow/PanelSavePosition.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"

#include "flow/MApplication.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "player/MyPlayer.h"
#include "player/PlayerScene.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Standing final : PlayerScene {
    glm::vec3 at{0, 0, 0};
    glm::vec3 position() const override { return at; }
};

struct Bedroom {
    engine::testing::Harness h;
    Standing scene;
    SaveManager* manager = nullptr;
    PanelSavePosition* panel = nullptr;
    Bedroom() {
        engine::Log::setStderr(false);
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
    ~Bedroom() {
        SaveController::WaitForWrites();
        PlayerScene::Install(nullptr);
        Events::instance().ClearAllListeners();
        SaveController::ResetCache();
        engine::Log::setStderr(true);
    }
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
        Bedroom b;
        MyPlayer::instance().bedPosition(c.bed);
        MyPlayer::instance().savePosition = {9, 9, 9}; // a pose on record: opening alone saves nothing
        b.scene.at = c.here;
        WorldEvents::SaveBedPosition();
        EXPECT_TRUE(MApplication::fullMenu()) << c.name;
        EXPECT_FALSE(b.slotWritten()) << c.name;
        c.close ? b.panel->CloseClick() : b.panel->SaveClick();
        EXPECT_FALSE(MApplication::fullMenu()) << c.name;
        EXPECT_EQ(MyPlayer::instance().bedPosition(), c.bedAfter) << c.name;
        EXPECT_EQ(b.slotWritten(), c.saved) << c.name;
    }
}

TEST(PanelSavePosition, aFirstVisitWithNoPoseOnRecordSavesAtOnce) {
    Bedroom b;
    b.scene.at = {3, 0, 3};
    b.panel->Show();
    EXPECT_EQ(MyPlayer::instance().bedPosition(), glm::vec3(3, 0, 3));
    EXPECT_TRUE(b.slotWritten());
}

TEST(PanelSavePosition, sleepCostsAThirdOfTheFoodPerDayAndStopsWhenItRunsOut) {
    Bedroom b;
    MyPlayer& p = MyPlayer::instance();
    const float maxFood = p.stats.GetStatValue(StatEnum::MAX_FOOD);
    p.stats.SetStatValue(StatEnum::FOOD, maxFood);
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_TRUE(b.panel->OnRewindTick(0.1f)); // ten hours
    EXPECT_NEAR(maxFood - p.stats.GetStatValue(StatEnum::FOOD), maxFood / 72 * 10, 0.01);

    p.stats.SetStatValue(StatEnum::FOOD, 1);
    int frames = 0;
    while (b.panel->OnRewindTick(0.1f) && frames < 1000)
        ++frames;
    EXPECT_LT(frames * 0.1f, 1.0f + 72.0f / maxFood) << "wakes within the hours one food lasts";
    EXPECT_EQ(p.stats.GetStatValue(StatEnum::FOOD), 0);
}
