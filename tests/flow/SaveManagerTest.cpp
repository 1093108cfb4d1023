#include "flow/SaveManager.h"
#include "flow/AutoSave.h"
#include "flow/SaveController.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/TextLookup.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_big;
void onBig(const EventBigSystemMsg& e) {
    g_big.push_back(e.msg);
}

struct Island {
    engine::testing::Harness h;
    SaveManager* manager = nullptr;
    std::mutex m;
    std::vector<std::string> written; ///< side-file writes in the order they ran

    Island() {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventBigSystemMsg>(&onBig);
        TextLookup::Install(nullptr); // messages arrive as their keys
        g_big.clear();
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        SaveController::ResetCache();
        SaveController::SetCurrentSlot(1);
        MyPlayer::NewGame();
        auto* root = h->createObject("island root");
        root->addComponent<AutoSave>();
        manager = root->addComponent<SaveManager>();
        SaveManager::sideFiles.quests = [this] {
            note("quests snapshot");
            return std::function<void()>([this] { note("quests"); });
        };
        SaveManager::sideFiles.actionLog = [this] { return std::function<void()>([this] { note("log"); }); };
        SaveManager::sideFiles.sales = [this] { note("sales"); };
        SaveManager::sideFiles.clearForNewGame = [this] { note("clear"); };
    }
    ~Island() {
        SaveController::WaitForWrites();
        SaveManager::sideFiles = {};
        Events::instance().ClearAllListeners();
        DoOnMainThread::Clear();
        SaveController::ResetCache();
        engine::Log::setStderr(true);
    }
    void note(const std::string& what) {
        std::lock_guard lock(m);
        written.push_back(what);
    }
    int count(const std::string& what) {
        std::lock_guard lock(m);
        return int(std::count(written.begin(), written.end(), what));
    }
    void settle() {
        // The pass polls its workers once a frame; frames cost nothing, so step until it ends.
        for (int n = 0; n < 10000000 && manager->isSplitRunning(); ++n)
            h.step(0.1);
        ASSERT_FALSE(manager->isSplitRunning());
        SaveController::WaitForWrites();
        h.frames(3, 0.2);
    }
    static int versionOnDisk(const std::string& path) {
        auto bytes = SaveController::LoadByte(path);
        auto r = SaveController::ByteArrayObjectTo(bytes ? *bytes : std::string{});
        return r ? r->version : -1;
    }
};

} // namespace

TEST(SaveManager, splitSavesWriteTheSlotEachTimeAndTheSideFilesOnceMorePerRun) {
    Island i;
    for (int v = 1; v <= 3; ++v) {
        SaveManager::lastVersion() = v;
        i.manager->SaveGame(nullptr, false, true);
    }
    i.settle();
    EXPECT_EQ(Island::versionOnDisk(SaveController::GetPathData(1)), 3);
    EXPECT_EQ(Island::versionOnDisk(SaveController::GetPathOldData(1)), 2);
    EXPECT_EQ(i.count("quests"), 2) << "the running pass and one more";
    EXPECT_EQ(i.count("log"), 2);
    EXPECT_EQ(i.count("sales"), 2);

    // An immediate save during a pass writes the side files at once; the pass still completes.
    i.written.clear();
    i.manager->SaveGame(nullptr, false, true);
    i.manager->SaveGame(nullptr, false, false);
    EXPECT_EQ(i.count("quests"), 1);
    i.settle();
    EXPECT_EQ(i.count("quests"), 2);
    EXPECT_EQ(i.count("sales"), 2);
}

TEST(SaveManager, theAfterSaveActionRunsOnceRightAfterTheSave) {
    Island i;
    int runs = 0;
    i.manager->SaveGame([&] { ++runs; }, false, false);
    i.manager->SaveGame(nullptr, false, false);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(i.manager->AfterSave);
}

TEST(SaveManager, loadingFallsBackSilentlyAndAnUnreadableSlotIsKeptAndReported) {
    struct Case {
        const char* name;
        bool corruptCurrent, haveBackup, corruptBackup;
        bool loads;
        int messages;
        bool keptAside;
    };
    const Case cases[] = {
        {"good current", false, true, false, true, 0, false},
        {"corrupt current, good backup", true, true, false, true, 0, false},
        {"corrupt current, no backup", true, false, false, false, 1, true},
        {"both corrupt", true, true, true, false, 1, true},
    };
    for (const Case& c : cases) {
        Island i;
        SaveManager::lastVersion() = 7;
        i.manager->SaveGame(nullptr, false, false);
        if (c.haveBackup) i.manager->SaveGame(nullptr, false, false);
        SaveController::WaitForWrites();
        if (c.corruptCurrent) fs::resize_file(SaveController::GetPathData(1), 30);
        if (c.corruptBackup) fs::resize_file(SaveController::GetPathOldData(1), 30);
        SaveManager::lastVersion() = 0;
        EXPECT_EQ(SaveManager::LoadGameInMenu(1), c.loads) << c.name;
        EXPECT_EQ(i.manager->LoadGame(1), c.loads) << c.name;
        i.h.frames(3, 0.2);
        EXPECT_EQ(SaveManager::lastVersion(), c.loads ? 7 : 0) << c.name;
        EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#FileLoadErrorMessage"), c.messages * 2) << c.name;
        EXPECT_EQ(fs::exists(SaveController::GetPathBroken(1, false)), c.keptAside) << c.name;
        if (c.keptAside) {
            // The next save cannot rotate the unreadable copy away.
            i.manager->SaveGame(nullptr, false, false);
            SaveController::WaitForWrites();
            EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false)), 30u) << c.name;
        }
    }
    Island empty;
    EXPECT_FALSE(SaveManager::LoadGameInMenu(2));
    empty.h.frames(3, 0.2);
    EXPECT_TRUE(g_big.empty()) << "a slot never saved loads nothing, silently";
}

TEST(SaveManager, aNewGameClearsTheOldQuestStateBeforeItsFirstSave) {
    Island i;
    SaveManager::lastVersion() = 460;
    i.manager->NewGame();
    SaveController::WaitForWrites();
    ASSERT_GE(i.written.size(), 2u);
    EXPECT_EQ(i.written.front(), "clear");
    EXPECT_EQ(Island::versionOnDisk(SaveController::GetPathData(1)), 460);
    EXPECT_FALSE(fs::exists(SaveController::GetPathOldData(1))) << "written once";
    SaveLoad r;
    ASSERT_TRUE(SaveController::LoadFromDisk(1, r));
    const float maxFood = MyPlayer::instance().stats.GetStatValue(StatEnum::MAX_FOOD);
    ASSERT_TRUE(r.playerStatsArray && r.playerStatsArray->playerStats);
    EXPECT_FLOAT_EQ(MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD), 0.5f * maxFood);
}
