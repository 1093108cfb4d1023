/*
 * Checks how small records are saved to disk with a backup copy and read back. A save is queued
 * with SaveWithBackup and finished by WaitForWrites; the tests then damage or block the current,
 * backup or temporary path and look at what Load returns and which files remain. Paths come from
 * pathsFor, so no file name is spelled out except one for an unreadable backup. The wait has to
 * come before files are touched, because a write could still be running.
 */
#include "base/LoadSaveHelper.h"

#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using engine::BackedUpRead;
using engine::testing::Harness;
using Verdane::LoadSaveHelper;
namespace fs = std::filesystem;

namespace {
struct Wallet {
    static constexpr std::string_view xmlType = "BalanceDataCollection";
    int golds = 0;
    std::string note;
    // S is deduced, so the same field list serves a constant record and one that can be changed.
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("golds", self.golds);
        f.element("note", self.note);
    }
};
} // namespace

TEST(LoadSaveHelper, aFolderWhereASideFileBelongsIsKeptAsideAndAFreshFileWritten) {
    // The wallet, the pet timers and the offers all save through here.
    for (const char* name : {"data/balance", "data/petResTimers", "data/currentOffers"}) {
        // Three names, each with the folder in place of the current copy and then of the backup:
        // six runs, each with its own harness.
        for (bool backup : {false, true}) {
            Harness h;
            engine::Log::setStderr(false);
            const auto paths = LoadSaveHelper::pathsFor(name);
            Wallet w;
            w.golds = 1;
            LoadSaveHelper::SaveWithBackup("balance", w, name);
            // The second save rotates the first into the backup, so both files exist and either
            // can be replaced by a folder.
            LoadSaveHelper::SaveWithBackup("balance", w, name);
            LoadSaveHelper::WaitForWrites();
            const fs::path inTheWay = backup ? paths.backup : paths.current;
            fs::remove(inTheWay);
            // The inner folder makes the obstacle non-empty, so it cannot be removed like a file,
            // and it lets the check below recognise the folder after it was moved.
            fs::create_directories(inTheWay / "x");
            w.golds = 2;
            LoadSaveHelper::SaveWithBackup("balance", w, name);
            LoadSaveHelper::WaitForWrites();
            EXPECT_TRUE(LoadSaveHelper::CheckData<Wallet>(paths.current, "balance")) << name << backup;
            EXPECT_EQ(LoadSaveHelper::Load<Wallet>("balance", name).golds, 2) << name << backup;
            // A folder in the backup's place goes to a name built from the backup's stem plus
            // "Unreadable.xml"; one in the current copy's place goes to the usual unreadable path.
            fs::path kept = backup ? paths.backup.parent_path() / (paths.backup.stem().string() + "Unreadable.xml")
                                   : paths.unreadable;
            EXPECT_TRUE(fs::is_directory(kept / "x")) << name << backup << ": the folder is kept as it was";
            // And the next save rotates as usual.
            w.golds = 3;
            LoadSaveHelper::SaveWithBackup("balance", w, name);
            LoadSaveHelper::WaitForWrites();
            EXPECT_TRUE(LoadSaveHelper::CheckData<Wallet>(paths.backup, "balance")) << name << backup;
            engine::Log::setStderr(true);
        }
    }
}

TEST(LoadSaveHelper, savesRotateAndLoadsPreferTheCurrentCopy) {
    Harness h;
    Wallet w;
    w.golds = 10;
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    w.golds = 20; // changed after the call: the save keeps what it was given
    LoadSaveHelper::WaitForWrites();
    auto paths = LoadSaveHelper::pathsFor("data/balance");
    EXPECT_TRUE(fs::exists(paths.current));
    EXPECT_FALSE(fs::exists(paths.backup)) << "a first save has no backup";
    // This save takes the 20, and the earlier file with 10 becomes the backup; 20 from Load
    // therefore means the current copy was read.
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    LoadSaveHelper::WaitForWrites();
    BackedUpRead::Source source{};
    Wallet loaded = LoadSaveHelper::Load<Wallet>("balance", "data/balance", &source);
    EXPECT_EQ(loaded.golds, 20);
    EXPECT_EQ(source, BackedUpRead::Source::Current);
    EXPECT_TRUE(LoadSaveHelper::CheckData<Wallet>(paths.backup, "balance"));
    // A leading slash makes no difference to the resulting path.
    EXPECT_EQ(LoadSaveHelper::pathsFor("/data/currentSales").current,
              LoadSaveHelper::pathsFor("data/currentSales").current);
}

TEST(LoadSaveHelper, aTruncatedCurrentCopyFallsBackAndNeitherGivesAFreshRecordOnDisk) {
    Harness h;
    Wallet w;
    w.golds = 5;
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    w.golds = 6;
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    LoadSaveHelper::WaitForWrites();
    auto paths = LoadSaveHelper::pathsFor("data/balance");
    // The current copy held 6 and the backup 5, so reading 5 shows that the fallback was used.
    fs::resize_file(paths.current, 30);
    BackedUpRead::Source source{};
    EXPECT_EQ(LoadSaveHelper::Load<Wallet>("balance", "data/balance", &source).golds, 5);
    EXPECT_EQ(source, BackedUpRead::Source::Backup);

    // The current copy is not cut again, yet None is expected: loading from the backup must have
    // left the damaged current copy unrepaired.
    fs::resize_file(paths.backup, 10);
    Wallet fresh = LoadSaveHelper::Load<Wallet>("balance", "data/balance", &source);
    EXPECT_EQ(source, BackedUpRead::Source::None);
    EXPECT_EQ(fresh.golds, 0);
    EXPECT_TRUE(LoadSaveHelper::CheckData<Wallet>(paths.current, "balance")) << "the fresh record is written";
}

TEST(LoadSaveHelper, aSaveThatCannotBeWrittenLeavesTheFilesAndIsLogged) {
    Harness h;
    Wallet w;
    w.golds = 1;
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    LoadSaveHelper::WaitForWrites();
    auto paths = LoadSaveHelper::pathsFor("data/balance");
    // A folder cannot be opened as a file, so the save fails before it reaches the current copy,
    // which still reads 1 at the end.
    fs::create_directories(paths.temp); // the temporary file's place is taken
    engine::LogCapture log;
    w.golds = 2;
    LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
    LoadSaveHelper::WaitForWrites();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "side file save failed"));
    EXPECT_EQ(LoadSaveHelper::Load<Wallet>("balance", "data/balance").golds, 1);
}

TEST(LoadSaveHelper, aSideFileThatIsNotWrittenTellsThePlayerAndAnUnreadableOneGoesAside) {
    Harness h;
    engine::Log::setStderr(false);
    // Static because a lambda turned into a function pointer by the plus sign cannot capture; it
    // keeps its contents between runs and is therefore cleared.
    static std::vector<std::string> shown;
    shown.clear();
    Events::instance().ClearAllListeners();
    Events::instance().AddListener<EventBigSystemMsg>(
        +[](const EventBigSystemMsg& e) { shown.push_back(e.msg); });
    // With no texts loaded the message arrives as its key, which the count below compares.
    Localization::instance().Unload();
    DoOnMainThread::Clear();
    h->createObject("main thread")->addComponent<DoOnMainThread>();
    auto paths = LoadSaveHelper::pathsFor("data/balance");
    Wallet w;
    auto save = [&](int golds) {
        w.golds = golds;
        LoadSaveHelper::SaveWithBackup("balance", w, "data/balance");
        LoadSaveHelper::WaitForWrites();
        // The failure message is passed on through the main thread object, so frames have to run
        // after the write before it can show up.
        h.frames(3, 0.2);
    };
    save(1);
    save(2);
    // At this point the current copy holds 2 and the backup 1. Save 3 must move the cut file aside
    // instead of rotating it, or the one readable older copy would be lost.
    fs::resize_file(paths.current, 20);
    save(3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(LoadSaveHelper::Load<Wallet>("balance", "data/balance").golds, 3);
    EXPECT_TRUE(LoadSaveHelper::CheckData<Wallet>(paths.backup, "balance")) << "the readable copy stays";
    EXPECT_EQ(fs::file_size(paths.unreadable), 20u);

    fs::create_directories(paths.temp / "x"); // no temporary copy can be written: a full disk
    save(4);
    // One failed save gives one message, and the 3 written before it stays readable.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "#FileSaveErrorMessage"), 1);
    EXPECT_EQ(LoadSaveHelper::Load<Wallet>("balance", "data/balance").golds, 3);
    fs::remove_all(paths.temp);
    Events::instance().ClearAllListeners();
    DoOnMainThread::Clear();
    engine::Log::setStderr(true);
}
