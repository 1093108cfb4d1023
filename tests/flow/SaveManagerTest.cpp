/*
 * Runs SaveManager among fake neighbours and checks what a save collects and writes, and what a
 * load or a new game restores or clears. Slot files are really written to disk, while the side
 * files are replaced by hooks that note their names in a list, so the tests can count them. A
 * split save is spread over frames and needs the harness stepped until it ends; an immediate one
 * needs just a wait for the slot writer. Most tests use the Island fixture, and the last two work
 * with MyPlayer and BuildSave without it.
 */
#include "flow/SaveManager.h"
#include "IslandFakes.h"
#include "flow/AutoSave.h"
#include "flow/SaveController.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "environment/AtmosphereCreator.h"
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

// Filled by the plain-function listener below. Island empties it, so a count covers the time since
// the latest fixture was built.
std::vector<std::string> g_big;
void onBig(const EventBigSystemMsg& e) {
    g_big.push_back(e.msg);
}

// A scene with a SaveManager, fake neighbours and slot 1 selected. The hooks capture this object,
// so it must not be moved and has to outlive the writes it starts.
struct Island {
    engine::testing::Harness h;
    IslandFakes fakes;
    SaveManager* manager = nullptr;
    // Guards written, because side-file jobs may run on worker threads while the test thread is
    // counting.
    std::mutex m;
    std::vector<std::string> written; ///< side-file writes in the order they ran

    Island() {
        engine::Log::setStderr(false);
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventBigSystemMsg>(&onBig);
        Localization::instance().Unload(); // messages arrive as their keys
        g_big.clear();
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        SaveController::ResetCache();
        // SaveGame is given no slot number, so this choice decides where the tests find their
        // files. It follows the cache reset, which would otherwise drop the remembered value.
        SaveController::SetCurrentSlot(1);
        // MyPlayer is a singleton shared by the whole process, so what an earlier test loaded into
        // it has to be cleared.
        MyPlayer::NewGame();
        auto* root = h->createObject("island root");
        root->addComponent<AutoSave>();
        manager = root->addComponent<SaveManager>();
        // This hook has two stages: the call itself takes the snapshot, and the function it
        // returns does the write. Each notes a different text, so counting "quests" counts
        // finished writes and not snapshots.
        SaveManager::sideFiles.quests = [this] {
            note("quests snapshot");
            return std::function<void()>([this] { note("quests"); });
        };
        SaveManager::sideFiles.actionLog = [this] { return std::function<void()>([this] { note("log"); }); };
        // Unlike the two hooks above, this one returns no job: the call is the write.
        SaveManager::sideFiles.sales = [this] { note("sales"); };
        SaveManager::sideFiles.clearForNewGame = [this] { note("clear"); };
    }
    ~Island() {
        SaveController::WaitForWrites();
        // The hooks are static and hold a pointer to this fixture, so they are dropped before it
        // goes, and after the wait, when no write is left that could call them.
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
    // Three stages in a fixed order: step frames until the split pass has ended, wait for the
    // writes it queued, then run a few frames so that messages from those writes arrive. The step
    // limit turns a pass that never ends into a failed check instead of a hang.
    void settle() {
        // The pass polls its workers once a frame; frames cost nothing, so step until it ends.
        for (int n = 0; n < 10000000 && manager->isSplitRunning(); ++n)
            h.step(0.1);
        ASSERT_FALSE(manager->isSplitRunning());
        SaveController::WaitForWrites();
        h.frames(3, 0.2);
    }
    // A file that is absent and one that does not decode both give -1.
    static int versionOnDisk(const std::string& path) {
        auto bytes = SaveController::LoadByte(path);
        auto r = SaveController::ByteArrayObjectTo(bytes ? *bytes : std::string{});
        return r ? r->version : -1;
    }
};

} // namespace

// Saves requested during a running pass are merged for the side files but not for the slot. Three
// requests in a row write the slot three times, leaving versions 3 and 2, yet the side files just
// twice: once for the first request and once for the other two together.
TEST(SaveManager, splitSavesWriteTheSlotEachTimeAndTheSideFilesOnceMorePerRun) {
    Island i;
    for (int v = 1; v <= 3; ++v) {
        // lastVersion returns a reference, and the number set here goes into the next record,
        // which is how the files are told apart later.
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
    // The last argument chooses the split save. The second call, made while that pass is open, is
    // an immediate one.
    i.manager->SaveGame(nullptr, false, true);
    i.manager->SaveGame(nullptr, false, false);
    // Checked before any frame has run, so the single write must come from the immediate save. The
    // open pass adds its own after settling, which makes 2.
    EXPECT_EQ(i.count("quests"), 1);
    i.settle();
    EXPECT_EQ(i.count("quests"), 2);
    EXPECT_EQ(i.count("sales"), 2);
}

// An immediate save calls the action before it returns, so no settling is needed here. The stored
// action is then emptied, or the second save would run it again.
TEST(SaveManager, theAfterSaveActionRunsOnceRightAfterTheSave) {
    Island i;
    int runs = 0;
    i.manager->SaveGame([&] { ++runs; }, false, false);
    i.manager->SaveGame(nullptr, false, false);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(i.manager->AfterSave);
}

TEST(SaveManager, loadingFallsBackToTheBackupSayingSoAndAnUnreadableCopyIsKeptAndReported) {
    // One combination of good, cut and absent files with its expected outcome. The messages field
    // counts errors for one load, and each case loads twice.
    struct Case {
        const char* name;
        bool corruptCurrent, haveBackup, corruptBackup;
        bool loads;
        int messages;
        bool keptAside;
        int restored = 0;          ///< times the player is told the backup stands in
        bool backupKeptAside = false;
    };
    const Case cases[] = {
        {"good current", false, true, false, true, 0, false},
        {"corrupt current, good backup", true, true, false, true, 0, true, 1},
        {"corrupt current, no backup", true, false, false, false, 1, true},
        {"both corrupt", true, true, true, false, 1, true, 0, true},
        {"good current, corrupt backup", false, true, true, true, 0, false, 0, true},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that messages and cached state from one do not count in the
        // next.
        Island i;
        // Both copies are saved with version 7, so the check after loading is the same whichever
        // of them was read.
        SaveManager::lastVersion() = 7;
        i.manager->SaveGame(nullptr, false, false);
        // A second save is what creates the backup, by rotating the first one into it.
        if (c.haveBackup) i.manager->SaveGame(nullptr, false, false);
        SaveController::WaitForWrites();
        if (c.corruptCurrent) fs::resize_file(SaveController::GetPathData(1), 30);
        if (c.corruptBackup) fs::resize_file(SaveController::GetPathOldData(1), 30);
        // Set back to 0 so that a 7 seen afterwards has to come from the file. In the failing
        // cases it must stay 0, which shows that a failed load leaves it alone.
        SaveManager::lastVersion() = 0;
        // The menu's load and the full load run one after the other on the same files, so the
        // second also shows that a slot still loads after a broken copy has been found.
        EXPECT_EQ(SaveManager::LoadGameInMenu(1), c.loads) << c.name;
        EXPECT_EQ(i.manager->LoadGame(1), c.loads) << c.name;
        i.h.frames(3, 0.2);
        EXPECT_EQ(SaveManager::lastVersion(), c.loads ? 7 : 0) << c.name;
        // Both loads report the failure, hence the factor: with both files cut, 1 times 2 gives
        // two messages.
        EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#FileLoadErrorMessage"), c.messages * 2) << c.name;
        EXPECT_EQ(fs::exists(SaveController::GetPathBroken(1, false)), c.keptAside) << c.name;
        // Not doubled like the errors: with a cut current file and a good backup, two loads tell
        // the player once that the backup stands in.
        EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#SlotRestoredFromBackup"), c.restored) << c.name;
        EXPECT_EQ(fs::exists(SaveController::GetPathBroken(1, true)), c.backupKeptAside) << c.name;
        EXPECT_EQ(SaveManager::LoadGameInMenu(1), c.loads) << c.name << ": and the next load reads it again";
        if (c.keptAside) {
            // The next save cannot rotate the unreadable copy away.
            i.manager->SaveGame(nullptr, false, false);
            SaveController::WaitForWrites();
            // The cut file was 30 bytes long, so this size shows that the kept copy is still the
            // original one and was not replaced by the new save.
            EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false)), 30u) << c.name;
        }
    }
    // Building another fixture also empties g_big, so the messages of the last case do not disturb
    // the check for silence.
    Island empty;
    EXPECT_FALSE(SaveManager::LoadGameInMenu(2));
    empty.h.frames(3, 0.2);
    EXPECT_TRUE(g_big.empty()) << "a slot never saved loads nothing, silently";
}

// Old quest state must be cleared before the first save of a new game, or the side files written
// with that save would carry it over.
TEST(SaveManager, aNewGameClearsTheOldQuestStateBeforeItsFirstSave) {
    Island i;
    SaveManager::lastVersion() = 460;
    i.manager->NewGame();
    SaveController::WaitForWrites();
    // Requires a second note, so that "clear" is shown to come before something and not just to be
    // the only entry. It also makes front valid.
    ASSERT_GE(i.written.size(), 2u);
    EXPECT_EQ(i.written.front(), "clear");
    EXPECT_EQ(Island::versionOnDisk(SaveController::GetPathData(1)), 460);
    // A backup would exist if NewGame had saved twice, because the second save would have rotated
    // the first.
    EXPECT_FALSE(fs::exists(SaveController::GetPathOldData(1))) << "written once";
    SaveLoad r;
    ASSERT_TRUE(SaveController::LoadFromDisk(1, r));
    const float maxFood = MyPlayer::instance().stats.GetStatValue(StatEnum::MAX_FOOD);
    ASSERT_TRUE(r.playerStatsArray && r.playerStatsArray->playerStats);
    // A new game starts with food at half of its maximum. The maximum is read from the live stats,
    // so the check holds if that number is retuned.
    EXPECT_FLOAT_EQ(MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD), 0.5f * maxFood);
}

namespace {

ResourceDespawed despawn(int id, std::int64_t time, int island) {
    ResourceDespawed d;
    d.id = id;
    d.time = time;
    d.island = island;
    return d;
}

} // namespace

// A full circle through the disk: fill each fake with recognisable values, save, empty them with a
// new game, load, and compare. A neighbour left out of either the save or the load would stay
// empty and fail.
TEST(SaveManager, whatTheNeighboursHoldComesBackThroughASaveAndALoad) {
    Island i;
    IslandFakes& f = i.fakes;
    auto* sky = i.h->createObject("sun")->addComponent<AtmosphereCreator>();
    // A quarter can be held exactly in a float, so the hour can be compared for plain equality at
    // the end.
    sky->currentHour = 21.25f;
    // The second entry has time 0, which must come back as an entry like any other and not be
    // dropped as if it were unset.
    f.resources.list = {despawn(11, 300, 1), despawn(12, 0, 2)};
    f.animals.list = {despawn(40, 90, 1)};
    f.buildings.despawnList = {despawn(500, 7200, 1)};
    Verdane::Building::BuildingTemplate wall;
    wall.buildingUniqueId = 500;
    wall.islandId = 1;
    wall.buildingId = 31;
    wall.childId = 499;
    wall.pos = {4, 2, 8};
    wall.heading = 90;
    wall.currentHp = 250;
    // The map key repeats the piece's own unique id, and the check after the load looks it up by
    // that key.
    f.buildings.placed = {{500, wall}};
    f.pets.pet.id = 1012;
    f.pets.pet.HP = 35;
    f.pets.riding = true;
    TamePetsInfo rex;
    rex.HP = 80;
    (*f.pets.collection.pets)["Rex"] = rex;
    Verdane::Incendent::ActivatorSave gate;
    gate.id = 3;
    gate.island = 1;
    gate.state = 2;
    gate.found = true;
    f.activators.saved = {gate};

    i.manager->SaveGame(nullptr, false, false);
    SaveController::WaitForWrites();
    EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "pet pose"), f.journal.end())
        << "a save takes the pet's pose first";

    // A new game empties every neighbour; the load brings back what the slot holds.
    MyPlayer::NewGame();
    // Changed by hand to a different hour, so that 21.25 afterwards can only come from the load.
    sky->currentHour = 3;
    // Confirms that the new game really emptied the fakes. Without this, leftovers from before the
    // save could pass for loaded data.
    EXPECT_TRUE(f.resources.list.empty());
    EXPECT_TRUE(f.buildings.placed.empty());
    EXPECT_TRUE(f.activators.saved.empty());
    EXPECT_EQ(f.pets.pet.id, 0);
    ASSERT_TRUE(i.manager->LoadGame(1));

    EXPECT_EQ(f.resources.list, (std::vector<ResourceDespawed>{despawn(11, 300, 1), despawn(12, 0, 2)}));
    EXPECT_EQ(f.animals.list, (std::vector<ResourceDespawed>{despawn(40, 90, 1)}));
    EXPECT_EQ(f.buildings.despawnList, (std::vector<ResourceDespawed>{despawn(500, 7200, 1)}));
    ASSERT_EQ(f.buildings.placed.size(), 1u);
    // The count above stops the test if the piece is gone, since at would throw on an absent key.
    const auto& w = f.buildings.placed.at(500);
    EXPECT_EQ(w.buildingId, 31);
    EXPECT_EQ(w.childId, 499);
    EXPECT_EQ(glm::vec3(w.pos), glm::vec3(4, 2, 8));
    EXPECT_EQ(w.heading, 90);
    EXPECT_EQ(w.currentHp, 250);
    EXPECT_EQ(f.pets.pet.id, 1012);
    EXPECT_EQ(f.pets.pet.HP, 35);
    ASSERT_TRUE(f.pets.collection.pets);
    ASSERT_EQ(f.pets.collection.pets->count("Rex"), 1u);
    EXPECT_EQ(f.pets.collection.pets->at("Rex").HP, 80);
    ASSERT_EQ(f.activators.saved.size(), 1u);
    EXPECT_EQ(f.activators.saved[0].state, 2);
    EXPECT_TRUE(f.activators.saved[0].found);
    EXPECT_EQ(sky->currentHour, 21.25f);
}

// Pins the sequence of calls made to the neighbours, as noted in the fakes' shared journal.
// Comparing whole lists catches a step that is added, lost or moved.
TEST(SaveManager, aLoadAndANewGameRunTheirStepsInOrder) {
    Island i;
    IslandFakes& f = i.fakes;
    int teleports = 0;
    struct Tp {
        int* n;
        void on(const EventPlayerTeleport&) { ++*n; }
    } tp{&teleports};
    // The listener is a local object, so it is removed again at the end of the test before it goes
    // out of scope.
    Events::instance().AddListener<EventPlayerTeleport>(&tp, &Tp::on);
    f.pets.riding = true;
    i.manager->SaveGame(nullptr, false, false);
    SaveController::WaitForWrites();

    // Drops what the save noted, leaving just the steps of the load.
    f.journal.clear();
    ASSERT_TRUE(i.manager->LoadGame(1));
    // Resources and animals are shown first and hidden later, so what an earlier game had hidden
    // reappears before the loaded lists are applied.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"pet close", "resources show", "animals show", "on ground",
                                                   "underwater off", "pet load", "resources hide",
                                                   "animals hide", "quest menu", "cells", "saddle"}));
    EXPECT_EQ(teleports, 1);

    f.journal.clear();
    i.manager->NewGame();
    SaveController::WaitForWrites();
    // A new game ends the pet where a load closes it, and has no pet load, quest menu or saddle
    // step. In exchange it heals the creatures and handles the water flags.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"pet die", "resources show", "animals show",
                                                   "creatures unhurt", "on ground", "underwater off",
                                                   "resources hide", "animals hide", "water flags", "cells"}))
        << "a new game's creatures are unhurt; a load keeps their wounds";
    // The counter runs on from the load, so 2 means one teleport for each of the two operations.
    EXPECT_EQ(teleports, 2);
    Events::instance().RemoveListener<EventPlayerTeleport>(&tp, &Tp::on);
}

// LoadGame has to see a save that may still be queued. Reading the file too early would find the
// older record, with a bag of 30 in place of 40.
TEST(SaveManager, aLoadRightAfterASaveReadsTheGameJustSaved) {
    Island i;
    SaveLoad older;
    older.BagSize = 30;
    SaveController::Save(1, &older, false);
    // The older save must be on disk first, so that a load that came too early would have
    // something wrong to find.
    SaveController::WaitForWrites();
    // Save and exit, then straight back in: the newer save may still be on the slot writer.
    SaveLoad newer;
    newer.BagSize = 40;
    newer.despawnResource.emplace(20000, ResourceDespawed{}); // one that takes the writer a while
    SaveController::Save(1, &newer, false);
    ASSERT_TRUE(i.manager->LoadGame(1));
    EXPECT_EQ(MyPlayer::instance().bag.size, 40);
}

// When a neighbour is absent, BuildSave falls back on what MyPlayer took over from the loaded
// record. Writing empty lists instead would wipe buildings, pets and despawns from the slot on the
// next save.
TEST(SaveManager, withoutTheWorldsSubsystemsASaveKeepsWhatTheLoadedSlotCarried) {
    engine::testing::Harness h; // no island: no buildings, pets, activators, despawns or sky clock
    SaveLoad r;
    Verdane::Building::BuildingTemplate piece;
    piece.buildingUniqueId = 5;
    piece.buildingId = 301;
    r.buildings.emplace();
    (*r.buildings)[5] = piece;
    // For these optional lists, emplace with a count and a value makes a list of that many copies,
    // here one entry.
    r.despawnBuilding.emplace(1, ResourceDespawed{8, 900, 0});
    r.despawnResource.emplace(1, ResourceDespawed{11, 300, 0});
    r.despawnAnimals.emplace(1, ResourceDespawed{12, 400, 1});
    r.playerPet.emplace();
    r.playerPet->id = 1010;
    r.playerPet->HP = 42;
    r.petCollection.emplace();
    (*r.petCollection->pets)["Raptor"].HP = 17;
    Verdane::Incendent::ActivatorSave activator;
    activator.id = 21;
    activator.state = 2;
    r.activators.emplace(1, activator);
    r.currentHour = 7.5f;
    // Cleared first, so that whatever BuildSave returns can only come from the record loaded next.
    MyPlayer::NewGame();
    MyPlayer::instance().Load(r);

    const SaveLoad saved = SaveManager::BuildSave();
    ASSERT_TRUE(saved.buildings && saved.buildings->count(5));
    EXPECT_EQ(saved.buildings->at(5).buildingId, 301);
    EXPECT_EQ(saved.despawnBuilding, r.despawnBuilding);
    EXPECT_EQ(saved.despawnResource, r.despawnResource);
    EXPECT_EQ(saved.despawnAnimals, r.despawnAnimals);
    ASSERT_TRUE(saved.playerPet);
    EXPECT_EQ(saved.playerPet->id, 1010);
    EXPECT_EQ(saved.playerPet->HP, 42);
    ASSERT_TRUE(saved.petCollection && saved.petCollection->pets);
    EXPECT_EQ(saved.petCollection->pets->at("Raptor").HP, 17);
    ASSERT_TRUE(saved.activators && saved.activators->size() == 1);
    EXPECT_EQ(saved.activators->front().id, 21);
    EXPECT_EQ(saved.activators->front().state, 2);
    EXPECT_FLOAT_EQ(saved.currentHour, 7.5f);

    MyPlayer::NewGame(); // and a new game starts without them
    const SaveLoad fresh = SaveManager::BuildSave();
    // Either no list or an empty one is accepted, since both mean that nothing was carried over
    // from the earlier game.
    EXPECT_TRUE(!fresh.buildings || fresh.buildings->empty());
    EXPECT_TRUE(!fresh.despawnResource || fresh.despawnResource->empty());
    EXPECT_TRUE(!fresh.activators || fresh.activators->empty());
    // Compares with the id of a default pet, and passes as well when the record holds no pet.
    EXPECT_EQ(fresh.playerPet ? fresh.playerPet->id : SavePlayerPet{}.id, SavePlayerPet{}.id);
    // A new game starts at noon, so the 7.5 of the loaded slot must be gone.
    EXPECT_FLOAT_EQ(fresh.currentHour, 12);
}

// BuildSave can take an earlier record and refill its lists instead of allocating new ones. The
// result must encode to the same bytes as a record built from nothing, however much longer the
// earlier lists were.
TEST(SaveManager, aRecordFilledIntoAnEarlierOnesMemoryWritesTheBytesOfAFreshOne) {
    engine::testing::Harness h;
    // Brings the player to a known state with the given number of entries in both lists. Entry 4,
    // for example, is 4, 304, 1 among the resources and 4, 404, 1 among the animals.
    const auto load = [](int despawns) {
        SaveLoad r;
        r.despawnResource.emplace();
        r.despawnAnimals.emplace();
        for (int i = 0; i < despawns; ++i) {
            r.despawnResource->push_back(ResourceDespawed{i, 300 + i, i % 3});
            r.despawnAnimals->push_back(ResourceDespawed{i, 400 + i, 1});
        }
        MyPlayer::NewGame();
        MyPlayer::instance().Load(r);
    };
    load(5000);
    SaveLoad earlier = SaveManager::BuildSave();
    ASSERT_EQ(earlier.despawnResource->size(), 5000u);
    // The address of the large list's storage, used below to recognise the same memory in the
    // refilled record.
    const ResourceDespawed* storage = earlier.despawnResource->data();

    // A smaller game afterwards, then one with nothing despawned: no entry of the earlier lists
    // survives into the bytes, and an empty list stays as a fresh record writes it.
    for (int despawns : {3, 0}) {
        SCOPED_TRACE(despawns);
        load(despawns);
        // Built from the same player state as the fresh record on the next line, so any difference
        // in bytes would come from the reused memory.
        const SaveLoad reused = SaveManager::BuildSave(&earlier);
        const SaveLoad fresh = SaveManager::BuildSave();
        EXPECT_EQ(SaveController::ObjectToByteArray(&reused), SaveController::ObjectToByteArray(&fresh));
        // Checked in the first round only. The assignment below copies the record, so from then on
        // the earlier list has storage of its own at another address.
        if (despawns == 3) {
            EXPECT_EQ(reused.despawnResource->data(), storage) << "the memory was reused";
        }
        earlier = reused;
    }
}
