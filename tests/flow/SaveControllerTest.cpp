/*
 * Puts slot records through SaveController's static functions and checks the files that result:
 * how they rotate, what a failed write leaves behind, and what happens to bytes that do not
 * decode. A Slots fixture resets the process-wide state, a test saves one or more small records,
 * settles, and then reads the slot's current, backup and set-aside files from the harness data
 * directory. Save may return before its file has landed, so settling has to come before any look
 * at the disk or at the messages gathered in g_big. Records carry a version number, which is how a
 * test recognises the save a file came from.
 */
#include "flow/SaveController.h"
#include "environment/QualityManager.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "base/DataFiles.h"
#include "engine/log/Log.h"
#include "engine/threads/WorkerPool.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Writer.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "support/LargeLiveSlot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Message keys sent to the player since the fixture was built. It is a global because the listener
// is a plain function with no object to store them in.
std::vector<std::string> g_big;
void onBig(const EventBigSystemMsg& e) {
    g_big.push_back(e.msg);
}

// The member h is built before the constructor body and destroyed after the destructor body, so
// the resets on both sides run while the harness and its data directory exist.
struct Slots {
    engine::testing::Harness h;
    Slots() {
        engine::Log::setStderr(false);
        // Clearing comes before adding: with onBig registered twice, a message would be counted
        // twice and the tests that expect exactly one would fail.
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventBigSystemMsg>(&onBig);
        Localization::instance().Unload(); // messages arrive as their keys
        g_big.clear();
        DoOnMainThread::Clear();
        // Messages raised during a write are looked for after some frames have run, so the
        // component that handles main-thread work has to be in the scene before the first save.
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        // The chosen slot is cached in static state. Without this reset a slot picked by an
        // earlier test would hide the value in this test's settings.
        SaveController::ResetCache();
        QualityManager::isLow = false;
    }
    ~Slots() {
        // This has to be the first step of the teardown: a write still in progress would otherwise
        // run on while the caches, the listeners and finally the harness are taken away under it.
        SaveController::WaitForWrites();
        QualityManager::isLow = false;
        SaveController::ResetCache();
        Events::instance().ClearAllListeners();
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
    }
    // The order matters. A failing write reports itself while it runs, so the writers are drained
    // first and the frames that deliver the reports come after; the other way round, a late
    // message would be missed.
    void settle() {
        SaveController::WaitForWrites();
        h.frames(3, 0.2);
    }
    // Derives the bag size from the version, so a loaded record can be checked by a second field:
    // version 30 has a bag of 50.
    static SaveLoad record(int version) {
        SaveLoad r;
        r.version = version;
        r.BagSize = 20 + version;
        return r;
    }
    // Gives -1 both when the file cannot be loaded and when its bytes do not decode, since a
    // failed load is passed to the reader as no bytes. A test that must tell the two apart checks
    // the file itself as well.
    static int versionIn(const std::string& path) {
        auto bytes = SaveController::LoadByte(path);
        auto r = SaveController::ByteArrayObjectTo(bytes ? *bytes : std::string{});
        return r ? r->version : -1;
    }
};

} // namespace

// Each save turns the current file into the backup and puts the new record in its place, so after
// versions 1 to 30 the pair on disk must be 30 and 29. A skipped or reordered write would show up
// in one of the two.
TEST(SaveController, savesRotateCurrentIntoBackupInTheOrderTheyWereMade) {
    Slots s;
    const std::string current = SaveController::GetPathData(1), backup = SaveController::GetPathOldData(1);
    SaveLoad r = Slots::record(1);
    SaveController::Save(1, &r, false);
    // The first save is settled on its own because the check for an absent backup holds only until
    // a second save rotates the file.
    s.settle();
    EXPECT_TRUE(fs::exists(current));
    EXPECT_FALSE(fs::exists(backup)) << "a first save has no backup";
    // Many saves back to back share the temp file; each lands whole and the newest lands last.
    for (int v = 2; v <= 30; ++v) {
        // This record dies at the end of the loop pass, perhaps before its file is written, so
        // Save must be finished with the pointer when it returns.
        SaveLoad next = Slots::record(v);
        SaveController::Save(1, &next, false);
    }
    s.settle();
    EXPECT_EQ(Slots::versionIn(current), 30);
    EXPECT_EQ(Slots::versionIn(backup), 29);
    // A temp file still present here would mean that the last write had not been moved to its
    // final name.
    EXPECT_FALSE(fs::exists(SaveController::GetPathTemp()));
    EXPECT_TRUE(g_big.empty());

    SaveLoad loaded;
    ASSERT_TRUE(SaveController::LoadFromDisk(1, loaded));
    EXPECT_EQ(loaded.BagSize, 50);
    // The same record object is loaded into again, so the version 29 below also shows that the
    // backup replaced what the current file had put there.
    ASSERT_TRUE(SaveController::LoadFromDiskOld(1, loaded));
    EXPECT_EQ(loaded.version, 29);
    EXPECT_FALSE(SaveController::LoadFromDisk(2, loaded)) << "a slot never saved has no record";
}

// Guards the reuse of the encoding buffer: if its length were not reset, the tail of the large
// record would follow the small one into the file.
TEST(SaveController, aSmallSaveAfterALargeOneWritesExactlyItsOwnBytes) {
    Slots s;
    SaveLoad large = Slots::record(1);
    // The list is optional and starts out as none, so it has to be created before entries are
    // pushed. Entry 5, for example, becomes 5, 3605, 1.
    large.despawnResource.emplace();
    for (int i = 0; i < 5000; ++i)
        large.despawnResource->push_back(ResourceDespawed{i, 3600 + i, i % 4});
    SaveController::Save(0, &large, false);
    s.settle();
    // The next save encodes into the memory the large one used.
    const SaveLoad small = Slots::record(2);
    // Encoded straight through the writer into a new vector, which gives a reference that no
    // earlier save can have touched.
    const std::vector<std::uint8_t> fresh = engine::nrbf::write(small);
    SaveController::Save(0, &small, false);
    s.settle();
    const auto onDisk = SaveController::LoadByte(SaveController::GetPathData(0));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, std::string(fresh.begin(), fresh.end()));
    // The direct encoding call is held to the same bytes, so it may not carry leftovers of the
    // large record either.
    EXPECT_EQ(SaveController::ObjectToByteArray(&small), std::string(fresh.begin(), fresh.end()));
}

// These names are the on-disk contract: renaming one would leave existing players' files unfound.
// Only the endings are compared because the directory in front depends on the run.
TEST(SaveController, namesAndPathsOfASlot) {
    Slots s;
    EXPECT_EQ(SaveController::GetSlotName(0), "Save0");
    EXPECT_TRUE(SaveController::GetPathData(0).ends_with("/Save0.bin"));
    EXPECT_TRUE(SaveController::GetPathOldData(0).ends_with("/Save0Old.bin"));
    EXPECT_TRUE(SaveController::GetPathPNG(2).ends_with("/Save2_Screen.png"));
    EXPECT_TRUE(SaveController::GetPathTemp().ends_with("/tempSaveSlot.bin"));
    EXPECT_EQ(fs::path(SaveController::GetPathData(0)).parent_path(), s.h.dataDir());
}

// QualityManager::isLow picks which of two settings keys CurrentSlot reads and SetCurrentSlot
// writes, so the two graphics modes remember their slots separately. A key that is absent reads as
// -1 while there are no slot files to go by.
TEST(SaveController, theCurrentSlotIsKeptPerGraphicsMode) {
    Slots s;
    EXPECT_EQ(SaveController::CurrentSlot(), -1) << "no slot chosen yet";
    SaveController::SetCurrentSlot(2);
    EXPECT_EQ(SaveController::CurrentSlot(), 2);
    QualityManager::isLow = true;
    EXPECT_EQ(SaveController::CurrentSlot(), -1) << "the low mode has its own key, still missing";
    SaveController::SetCurrentSlot(0);
    EXPECT_EQ(s.h->settings().getInt("CurrentPixelSlot", -1), 0);
    EXPECT_EQ(s.h->settings().getInt("CurrentSlot", -1), 2) << "setting in low mode writes only its key";
    // With the cache dropped, the next two reads have to come from the stored settings, which
    // shows that both choices were really written and not just remembered.
    SaveController::ResetCache();
    EXPECT_EQ(SaveController::CurrentNormalSlot(), 2);
    EXPECT_EQ(SaveController::CurrentPixelSlot(), 0);
}

// When neither mode has a stored slot, the most recently modified slot file decides. The test
// never calls SetCurrentSlot before the first two reads, so both keys are absent at that point.
TEST(SaveController, aCurrentSlotLostWithTheSettingsIsFoundFromTheSlotFiles) {
    Slots s;
    SaveLoad a = Slots::record(1), b = Slots::record(2);
    SaveController::Save(2, &a, false);
    SaveController::Save(0, &b, false);
    s.settle();
    // Slot 0 is written last; its file is made the older one, so the choice is by time.
    fs::last_write_time(SaveController::GetPathData(0), fs::last_write_time(SaveController::GetPathData(2)) -
                                                            std::chrono::hours(1));
    // Leaves slot 0 at least an hour behind slot 2. Real write times could be too close together
    // to give a dependable order.
    fs::last_write_time(SaveController::GetPathData(2), fs::file_time_type::clock::now());
    EXPECT_EQ(SaveController::CurrentSlot(), 2);
    QualityManager::isLow = true;
    EXPECT_EQ(SaveController::CurrentSlot(), 2) << "both keys are lost";
    // Once a key is stored again, a missing one is a mode never played, not a loss.
    SaveController::SetCurrentSlot(0);
    QualityManager::isLow = false;
    // Normal mode answered 2 a moment ago and that answer may be cached. The -1 below also shows
    // that a slot found from the files is not stored under the mode's key, or it would be 2 again.
    SaveController::ResetCache();
    EXPECT_EQ(SaveController::CurrentSlot(), -1);
}

// Makes the side-file job depend on the slot job, so a wait that covered the slot writer alone
// could return with landed still false.
TEST(SaveController, waitingForWritesAtQuitLandsTheSideFilesToo) {
    Slots s;
    // A side-file write that is still going when the slot writer is done, as a pet-timer file
    // still being read back at quit: the wait returns only once it has landed too.
    std::promise<void> slotDone;
    // A shared_future can be copied into the job, and the copy keeps the shared state alive for as
    // long as the job holds it.
    std::shared_future<void> gate = slotDone.get_future().share();
    bool landed = false;
    // Submitted first and blocked until the slot job below runs. This works because the two kinds
    // have separate workers; on a single one, this job would hold up the very job it waits for.
    DataFiles::Writer(DataFiles::Kind::SideFiles).submit([gate, &landed] {
        gate.wait();
        landed = true;
    });
    DataFiles::Writer(DataFiles::Kind::Slots).submit([&slotDone] { slotDone.set_value(); });
    // Both jobs capture locals by reference, and landed is a plain bool. This wait is what makes
    // it valid to read the flag and then to leave the scope.
    SaveController::WaitForWrites();
    EXPECT_TRUE(landed);
}

// The reader must accept a complete record and give back nothing for the rest, since the load
// paths rely on that answer to decide that a file is unreadable.
TEST(SaveController, theStrictReaderRefusesWhatIsNotExactlyOneSlotRecord) {
    Slots s;
    SaveLoad r = Slots::record(7);
    const std::string good = SaveController::ObjectToByteArray(&r);
    ASSERT_FALSE(good.empty());
    EXPECT_TRUE(SaveController::ByteArrayObjectTo(good));
    // A null record encodes to no bytes instead of being dereferenced.
    EXPECT_TRUE(SaveController::ObjectToByteArray(nullptr).empty());
    // Derived from a good record so that the cuts fall at telling places: halfway, and a single
    // byte before the end, where nearly everything has already been read. Another entry has the
    // right length but none of the content.
    const std::vector<std::string> bad = {
        "",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),
        std::string(good.size(), '\0'),
        "not a stream at all",
    };
    for (const std::string& b : bad)
        EXPECT_FALSE(SaveController::ByteArrayObjectTo(b)) << b.size();
}

// Checks that the reader's limits leave room for a very large game. The expected counts work out
// at 2000 items, 5000 despawned resources and 1000 buildings for each unit of the argument, times
// 16.
TEST(SaveController, aSlotOfSixteenTimesALargeGameReadsBack) {
    Slots s;
    SaveLoad live = largeLiveState(16);
    const std::string bytes = SaveController::ObjectToByteArray(&live);
    const auto back = SaveController::ByteArrayObjectTo(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlayerItems->size(), 32000u);
    EXPECT_EQ(back->despawnResource->size(), 80000u);
    EXPECT_EQ(back->buildings->size(), 16000u);
    // Encoding the decoded record again and comparing the bytes covers all the encoded members at
    // once, where the counts above look at three lists.
    EXPECT_EQ(SaveController::ObjectToByteArray(&*back), bytes);
}

// Covers the overload that takes the record by move. It saves copying the lists, and once the
// write is done their memory can be collected and filled again for the next save.
TEST(SaveController, aHandedOverRecordIsWrittenAsEncodedHereAndItsListsComeBackForTheNextSave) {
    Slots s;
    const SaveLoad live = largeLiveState(1);
    const std::string expected = SaveController::ObjectToByteArray(&live);
    SaveLoad handed = live;
    // Moving a vector keeps its buffer, so this address still identifies the storage after the
    // record has been handed over and returned.
    const SavePlayerItems* storage = handed.PlayerItems->data();
    SaveController::Save(0, std::move(handed), false);
    // The writer is using the record until the write ends, so the spare is asked for only after
    // settling.
    s.settle();
    EXPECT_EQ(SaveController::LoadByte(SaveController::GetPathData(0)), expected);

    SaveLoad spare = SaveController::TakeSpareRecord();
    ASSERT_TRUE(spare.PlayerItems);
    // Clearing a vector keeps its allocation, which is why the list can be empty here and yet have
    // the old address on the next line.
    EXPECT_TRUE(spare.PlayerItems->empty()) << "nothing of the last save is left in it";
    EXPECT_EQ(spare.PlayerItems->data(), storage) << "its memory came back";
    // The buildings are in a map, which has no spare capacity worth keeping, so they come back as
    // none.
    EXPECT_FALSE(spare.buildings);
    EXPECT_FALSE(SaveController::TakeSpareRecord().PlayerItems) << "handed out once";
}

// The new bytes go to the temp file before either slot file is touched, so a failure at that step
// costs the new save and nothing else.
TEST(SaveController, aFailedWriteLeavesTheSlotAsItWasAndTellsThePlayerOnce) {
    Slots s;
    SaveLoad first = Slots::record(1), second = Slots::record(2), third = Slots::record(3);
    SaveController::Save(0, &first, false);
    SaveController::Save(0, &second, false);
    // Both good saves must be on disk before the temp path is blocked, or they would fail along
    // with the third.
    s.settle();
    // A directory where the temp file should go makes every write of it fail, like a full disk.
    fs::create_directories(SaveController::GetPathTemp());
    SaveController::Save(0, &third, false);
    s.settle();
    EXPECT_EQ(Slots::versionIn(SaveController::GetPathData(0)), 2);
    // Still version 1: had the rotation come before the temp write, the backup would now be 2 and
    // the current file gone.
    EXPECT_EQ(Slots::versionIn(SaveController::GetPathOldData(0)), 1);
    // One failed save raises two different messages, each counted separately so that a repeat of
    // either is noticed.
    EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#FileSaveErrorMessage"), 1);
    EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#EventSaveToDiskError"), 1);
}

// LoadFromDisk reports failure without trying the backup itself, so the fallback is the caller's
// second call. SetAsideUnreadable then moves a broken file to a name of its own, where later saves
// do not overwrite it.
TEST(SaveController, loadsFallBackToTheBackupAndUnreadableFilesAreKeptAside) {
    Slots s;
    SaveLoad first = Slots::record(1), second = Slots::record(2);
    SaveController::Save(1, &first, false);
    SaveController::Save(1, &second, false);
    s.settle();
    // Cutting the file makes it unreadable and also marks it: the 40 bytes identify this copy
    // after it has been renamed.
    fs::resize_file(SaveController::GetPathData(1), 40);
    SaveLoad r;
    EXPECT_FALSE(SaveController::LoadFromDisk(1, r));
    ASSERT_TRUE(SaveController::LoadFromDiskOld(1, r));
    EXPECT_EQ(r.version, 1);

    EXPECT_TRUE(SaveController::SetAsideUnreadable(1));
    EXPECT_FALSE(fs::exists(SaveController::GetPathData(1)));
    EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false)), 40u);
    EXPECT_TRUE(fs::exists(SaveController::GetPathOldData(1))) << "a readable backup stays where it is";
    // The result tells whether a file was moved. The broken one is gone by now and the backup
    // decodes, so the second call has nothing to do.
    EXPECT_FALSE(SaveController::SetAsideUnreadable(1)) << "nothing left to keep";

    // The slot breaks again later: the copy kept first must survive the second one.
    SaveController::Save(1, &first, false);
    s.settle();
    // A different length from the first time, so that the two kept copies can be told apart below.
    fs::resize_file(SaveController::GetPathData(1), 50);
    EXPECT_TRUE(SaveController::SetAsideUnreadable(1));
    EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false)), 40u);
    // The last argument numbers further copies: the first keeps the plain name with its 40 bytes,
    // and the second goes to number 1 with 50.
    EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false, 1)), 50u);
}

// A save has to check the current file before rotating it. Plain rotation would put the 40 broken
// bytes over version 1, the one good copy left at that moment.
TEST(SaveController, anUnreadableCurrentFileGoesAsideAndTheReadableBackupStays) {
    Slots s;
    SaveLoad first = Slots::record(1), second = Slots::record(2), third = Slots::record(3);
    SaveController::Save(1, &first, false);
    SaveController::Save(1, &second, false);
    s.settle();
    fs::resize_file(SaveController::GetPathData(1), 40);
    SaveController::Save(1, &third, false);
    s.settle();
    // The three files now hold version 3 as current, version 1 as backup and the cut version 2 set
    // aside.
    EXPECT_EQ(Slots::versionIn(SaveController::GetPathData(1)), 3);
    EXPECT_EQ(Slots::versionIn(SaveController::GetPathOldData(1)), 1) << "not the unreadable copy";
    EXPECT_EQ(fs::file_size(SaveController::GetPathBroken(1, false)), 40u);
    EXPECT_TRUE(g_big.empty());
}

// Here the temp file can be written but one of the two final moves cannot be made. Each pass
// blocks a different target and expects the file that is not blocked to keep its contents.
TEST(SaveController, aSlotFileThatCannotBeReplacedTellsThePlayer) {
    for (bool backup : {false, true}) {
        Slots s;
        SaveLoad first = Slots::record(1), second = Slots::record(2), third = Slots::record(3);
        SaveController::Save(0, &first, false);
        SaveController::Save(0, &second, false);
        s.settle();
        const std::string inTheWay =
            backup ? SaveController::GetPathOldData(0) : SaveController::GetPathData(0);
        fs::remove(inTheWay);
        // The entry inside matters: a directory that is not empty can be neither removed by a
        // plain remove nor replaced by renaming a file onto it.
        fs::create_directories(inTheWay + "/x");
        SaveController::Save(0, &third, false);
        s.settle();
        EXPECT_EQ(std::count(g_big.begin(), g_big.end(), "#FileSaveErrorMessage"), 1) << backup;
        // With the backup blocked, the current file stays at version 2 and the backup reads -1
        // because it is a directory. With the current file blocked it is the reverse, and the
        // backup stays at 1.
        EXPECT_EQ(Slots::versionIn(SaveController::GetPathData(0)), backup ? 2 : -1);
        EXPECT_EQ(Slots::versionIn(SaveController::GetPathOldData(0)), backup ? -1 : 1);
        fs::remove_all(inTheWay);
    }
}

// Pins the encoded layout by looking at the stream itself: member names, their number and their
// order. A round trip alone would not notice a renamed or moved member, because writer and reader
// would change together.
TEST(SaveController, aFullRecordKeepsItsMemberListAndComesBackEqual) {
    Slots s;
    SaveLoad r;
    r.version = 460;
    r.playerPos = SavePlayerPos{};
    r.PlayerItems = std::vector<SavePlayerItems>{{1, 2, 3, 4, true}};
    r.fastItems = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0};
    r.playerSkills = std::vector<PlayerSkill>(3);
    r.Weather = SaveWeather{};
    r.questProgress = std::vector<Verdane::Interface::Game::Quests::QuestProgress>(1);
    r.despawnResource = std::vector<ResourceDespawed>{{5, 600, 1}};
    r.despawnAnimals = std::vector<ResourceDespawed>{{6, 700, 2}};
    r.despawnBuilding = std::vector<ResourceDespawed>{};
    r.despawnChest = std::vector<ResourceDespawed>{};
    r.interactChest = std::map<std::int32_t, ChestInteract>{{1, ChestInteract{}}};
    Verdane::Building::BuildingTemplate b;
    b.buildingUniqueId = 9;
    b.pos = SerializableVector3(1, 2, 3);
    r.buildings = std::map<std::int32_t, Verdane::Building::BuildingTemplate>{{9, b}};
    r.boxs = std::map<std::int32_t, DropBox>{};
    r.chests = std::map<std::int32_t, DropBox>{{500, DropBox{}}};
    r.activators = std::vector<Verdane::Incendent::ActivatorSave>{{3, 1, 2, true, false}};
    // The pet can be reached without creating it first because a new SaveLoad already holds one,
    // as it does the pet collection below. The other optional members have to be assigned before
    // use.
    r.playerPet->color = NPCColorEnum::BLUE;
    TamePetsInfo pet;
    pet.HP = 12;
    pet.buyColor = std::vector<NPCColorEnum>{NPCColorEnum::RED, NPCColorEnum::YELLOW};
    (*r.petCollection->pets)["Raptor"] = pet;
    r.gameDifficult = SaveGameDifficult{};
    r.gameDifficult->difficult = Difficult::HARD;
    r.unlocks = std::vector<ItemUnlockSave>(1);
    r.customization = Customization{std::string("Ana"), 2, 3};
    // The conversion goes through the member's own type, so the test does not depend on what that
    // type is. Steps left alone default to -1, which is checked further down.
    r.DinoQuestTutorialStep = decltype(r.DinoQuestTutorialStep)(4);

    const std::string bytes = SaveController::ObjectToByteArray(&r);
    // A view of the string's bytes, not a copy, so bytes has to stay unchanged while it is in use.
    const auto span =
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    engine::nrbf::ReadError err;
    // Parses the generic object graph without going through the slot reader, so the names below
    // are those in the stream and not those the reader expects.
    auto graph = engine::nrbf::Graph::parse(span, {}, err);
    ASSERT_TRUE(graph) << err.describe();
    const auto* root = graph->find(graph->rootId());
    ASSERT_TRUE(root);
    const auto& meta = graph->meta(root->meta);
    EXPECT_EQ(meta.name, "SaveLoad");
    // The order is part of the check, since names are compared by position. Adding a member to the
    // record means adding it here at the same place.
    const std::vector<std::string_view> expected = {"version",
                                                    "playerPos",
                                                    "diePosition",
                                                    "bedPosition",
                                                    "playerPosition",
                                                    "playerRotation",
                                                    "PlayerItems",
                                                    "fastItems",
                                                    "playerSkills",
                                                    "BagSize",
                                                    "time",
                                                    "currentHour",
                                                    "Weather",
                                                    "isFirst",
                                                    "Deads",
                                                    "Kills",
                                                    "Builds",
                                                    "DaysCount",
                                                    "CraftItem",
                                                    "TutorialQuest",
                                                    "QuestFirstLook",
                                                    "TutorialStep",
                                                    "AppleQuestTutorialStep",
                                                    "EnergyQuestTutorialStep",
                                                    "RopeQuestTutorialStep",
                                                    "BonfireQuestTutorialStep",
                                                    "HuntQuestTutorialStep",
                                                    "DinoQuestTutorialStep",
                                                    "questProgress",
                                                    "despawnResource",
                                                    "despawnAnimals",
                                                    "despawnBuilding",
                                                    "despawnChest",
                                                    "interactChest",
                                                    "buildings",
                                                    "boxs",
                                                    "chests",
                                                    "activators",
                                                    "playerPet",
                                                    "petCollection",
                                                    "gameDifficult",
                                                    "playerStatistic",
                                                    "playerStatsArray",
                                                    "unlocks",
                                                    "customization",
                                                    "iapHistory"};
    // Has to stop the test on a mismatch, because the loop below uses the expected length to index
    // the stream's member names.
    ASSERT_EQ(meta.memberCount, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(graph->memberName(meta.firstMember + std::uint32_t(i)), expected[i]) << i;

    auto back = SaveController::ByteArrayObjectTo(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(SaveController::ObjectToByteArray(&*back), bytes) << "every member read back as written";
    EXPECT_EQ(static_cast<int>(back->DinoQuestTutorialStep), 4);
    EXPECT_EQ(static_cast<int>(back->AppleQuestTutorialStep), -1);
    EXPECT_EQ((*back->petCollection->pets)["Raptor"].buyColor->size(), 2u);
    EXPECT_EQ(back->ToString(), "time: 0 v: 460, items: 1");

    // An empty record keeps the same member list: nothing about the layout depends on content.
    SaveLoad empty;
    // A new record has these four filled in, so they are emptied by hand to get one with as few
    // contents as possible.
    empty.playerPet.reset();
    empty.petCollection.reset();
    empty.playerStatistic.reset();
    empty.playerStatsArray.reset();
    const std::string emptyBytes = SaveController::ObjectToByteArray(&empty);
    auto back2 = SaveController::ByteArrayObjectTo(emptyBytes);
    ASSERT_TRUE(back2);
    // An absent member must come back as absent, not as an empty or default object, or a load and
    // save would change the record.
    EXPECT_FALSE(back2->playerStatistic);
    EXPECT_FALSE(back2->questProgress) << "the old quest list stays none";
}
