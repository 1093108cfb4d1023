#include "engine/files/BackedUpFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::BackedUpRead;
using engine::BackedUpWrite;
using engine::BackupPaths;

namespace {
struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("tessarine-backup-" + std::to_string(std::random_device{}()));
    BackupPaths paths{dir / "data/balance.xml", dir / "data/balanceOld.xml", dir / "data/balanceTemp.xml"};
    std::mutex lock;
    Fixture() { fs::create_directories(dir / "data"); }
    ~Fixture() { fs::remove_all(dir); }
};
// A record "reads back" when it is a complete <r>...</r> document.
bool complete(std::string_view bytes) { return bytes.starts_with("<r>") && bytes.ends_with("</r>"); }
std::string record(const std::string& body) { return "<r>" + body + "</r>"; }
} // namespace

TEST(BackedUpFile, firstSaveHasNoBackupAndLaterSavesKeepThePreviousCopy) {
    Fixture f;
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("1"), complete, f.lock).ok());
    EXPECT_TRUE(fs::exists(f.paths.current));
    EXPECT_FALSE(fs::exists(f.paths.backup));
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("2"), complete, f.lock).ok());
    EXPECT_EQ(engine::readFile(f.paths.current), record("2"));
    EXPECT_EQ(engine::readFile(f.paths.backup), record("1"));
    EXPECT_FALSE(fs::exists(f.paths.temp));
}

TEST(BackedUpFile, aCopyThatDoesNotReadBackIsDiscardedAndNothingElseChanges) {
    Fixture f;
    engine::writeWithBackup(f.paths, record("1"), complete, f.lock);
    engine::writeWithBackup(f.paths, record("2"), complete, f.lock);
    BackedUpWrite w = engine::writeWithBackup(f.paths, "<r>torn", complete, f.lock);
    EXPECT_EQ(w.outcome, BackedUpWrite::Outcome::CheckFailed);
    EXPECT_EQ(engine::readFile(f.paths.current), record("2"));
    EXPECT_EQ(engine::readFile(f.paths.backup), record("1"));
    EXPECT_FALSE(fs::exists(f.paths.temp));
}

TEST(BackedUpFile, readingFallsBackToTheBackupAndReportsWhenNeitherReads) {
    Fixture f;
    engine::writeWithBackup(f.paths, record("old"), complete, f.lock);
    engine::writeWithBackup(f.paths, record("new"), complete, f.lock);
    BackedUpRead r = engine::readWithBackup(f.paths, complete);
    EXPECT_EQ(r.source, BackedUpRead::Source::Current);
    EXPECT_EQ(r.bytes, record("new"));

    engine::writeFileAtomic(f.paths.current, "<r>trunc");
    r = engine::readWithBackup(f.paths, complete);
    EXPECT_EQ(r.source, BackedUpRead::Source::Backup);
    EXPECT_EQ(r.path, f.paths.backup);
    EXPECT_EQ(r.bytes, record("old"));

    engine::writeFileAtomic(f.paths.backup, "");
    r = engine::readWithBackup(f.paths, complete);
    EXPECT_EQ(r.source, BackedUpRead::Source::None);
    EXPECT_EQ(r.path, f.paths.current);
    EXPECT_TRUE(r.bytes.empty());
}

TEST(BackedUpFile, twoFilesSavedAtOnceBothEndRotated) {
    Fixture a, b;
    std::mutex shared;
    for (int round = 0; round < 3; ++round) {
        std::thread ta([&] { engine::writeWithBackup(a.paths, record("a" + std::to_string(round)), complete, shared); });
        std::thread tb([&] { engine::writeWithBackup(b.paths, record("b" + std::to_string(round)), complete, shared); });
        ta.join();
        tb.join();
    }
    EXPECT_EQ(engine::readFile(a.paths.current), record("a2"));
    EXPECT_EQ(engine::readFile(a.paths.backup), record("a1"));
    EXPECT_EQ(engine::readFile(b.paths.current), record("b2"));
    EXPECT_EQ(engine::readFile(b.paths.backup), record("b1"));
}

TEST(BackedUpFile, aWriterKilledHalfWayLeavesTheLastSavedCopyReadable) {
    Fixture f;
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("kept"), complete, f.lock).ok());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves a large record over and over until it is killed.
        std::string big = record(std::string(64 << 20, 'x'));
        std::mutex lock;
        for (;;)
            engine::writeWithBackup(f.paths, big, complete, lock);
    }
    // Kill it while its temporary file is still growing.
    bool sawPartial = false;
    for (int i = 0; i < 2000 && !sawPartial; ++i) {
        std::error_code ec;
        auto size = fs::file_size(f.paths.temp, ec);
        sawPartial = !ec && size > 0 && size < (64u << 20);
        if (!sawPartial)
            ::poll(nullptr, 0, 5);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(sawPartial) << "the writer never got under way";
    BackedUpRead r = engine::readWithBackup(f.paths, complete);
    ASSERT_NE(r.source, BackedUpRead::Source::None);
    EXPECT_TRUE(r.bytes == record("kept") || complete(r.bytes));
}
