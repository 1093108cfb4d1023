/*
 * Saves short records through writeWithBackup and reads them back with readWithBackup, in a folder
 * made for each fixture. A save goes to a temporary file first; once the check function accepts
 * that copy, the current file becomes the backup and the new copy becomes current. The tests break
 * this chain at different points, with a record that fails the check, a killed process, a file
 * size limit and folders standing where files belong, and then look at what is left on disk. The
 * caller supplies the mutex, so writers that must exclude one another have to pass the same one.
 */
#include "engine/files/BackedUpFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::BackedUpRead;
using engine::BackedUpWrite;
using engine::BackupPaths;

namespace {
// A scratch data folder with the three file names a save uses. The random suffix keeps fixtures
// apart, which matters where one test holds two of them. Members initialise in declaration order
// and paths is built from dir, so dir has to stay first.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("tessarine-backup-" + std::to_string(std::random_device{}()));
    BackupPaths paths{dir / "data/balance.xml", dir / "data/balanceOld.xml", dir / "data/balanceTemp.xml"};
    std::mutex lock;
    Fixture() { fs::create_directories(dir / "data"); }
    ~Fixture() { fs::remove_all(dir); }
};
// A record "reads back" when it is a complete <r>...</r> document.
bool complete(std::string_view bytes) {
    // Looks at the two ends only, so a record cut short, such as "<r>torn", is refused whatever
    // its body holds.
    return bytes.starts_with("<r>") && bytes.ends_with("</r>");
}
std::string record(const std::string& body) {
    return "<r>" + body + "</r>";
}
} // namespace

TEST(BackedUpFile, firstSaveHasNoBackupAndLaterSavesKeepThePreviousCopy) {
    Fixture f;
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("1"), complete, f.lock).ok());
    EXPECT_TRUE(fs::exists(f.paths.current));
    // With no current file yet there is nothing to rotate, so the first save leaves no backup.
    EXPECT_FALSE(fs::exists(f.paths.backup));
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("2"), complete, f.lock).ok());
    EXPECT_EQ(engine::readFile(f.paths.current), record("2"));
    // The second save moved record 1 here before record 2 took the current name.
    EXPECT_EQ(engine::readFile(f.paths.backup), record("1"));
    EXPECT_FALSE(fs::exists(f.paths.temp));
}

TEST(BackedUpFile, aCopyThatDoesNotReadBackIsDiscardedAndNothingElseChanges) {
    Fixture f;
    engine::writeWithBackup(f.paths, record("1"), complete, f.lock);
    engine::writeWithBackup(f.paths, record("2"), complete, f.lock);
    // The text lacks its closing tag, so the check refuses the temporary copy. That happens before
    // the rotation, which is why record 2 stays current and record 1 stays the backup.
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

    // Overwrites the current file directly, without a rotation, so the backup still holds "old"
    // for the reader to fall back on.
    engine::writeFileAtomic(f.paths.current, "<r>trunc");
    r = engine::readWithBackup(f.paths, complete);
    EXPECT_EQ(r.source, BackedUpRead::Source::Backup);
    EXPECT_EQ(r.path, f.paths.backup);
    EXPECT_EQ(r.bytes, record("old"));

    // Now the backup fails the check as well. The result then names the current path and carries
    // no bytes, so a caller can report which file was wanted.
    engine::writeFileAtomic(f.paths.backup, "");
    r = engine::readWithBackup(f.paths, complete);
    EXPECT_EQ(r.source, BackedUpRead::Source::None);
    EXPECT_EQ(r.path, f.paths.current);
    EXPECT_TRUE(r.bytes.empty());
}

TEST(BackedUpFile, twoFilesSavedAtOnceBothEndRotated) {
    Fixture a, b;
    // Both writers take this one mutex although their files differ. Joining the two threads in
    // each round keeps the saves of one file in order: after rounds 0, 1 and 2 the current copy is
    // round 2 and the backup round 1.
    std::mutex shared;
    for (int round = 0; round < 3; ++round) {
        std::thread ta(
            [&] { engine::writeWithBackup(a.paths, record("a" + std::to_string(round)), complete, shared); });
        std::thread tb(
            [&] { engine::writeWithBackup(b.paths, record("b" + std::to_string(round)), complete, shared); });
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
    // The child loops until it is killed and so never leaves this block. If it did, its copy of
    // the fixture would delete the folder that the parent is still using.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves a large record over and over until it is killed.
        std::string big = record(std::string(64 << 20, 'x'));
        // A std::mutex copied by fork is not shared between the processes, so the child locks one
        // of its own.
        std::mutex lock;
        for (;;)
            engine::writeWithBackup(f.paths, big, complete, lock);
    }
    // Kill it while its temporary file is still growing.
    bool sawPartial = false;
    // Waits for up to 2000 naps of 5 ms, about ten seconds, and stops at the first sight of a
    // half-written file.
    for (int i = 0; i < 2000 && !sawPartial; ++i) {
        // The temporary file comes and goes as the child saves, so a failed size query is expected
        // here and must not throw.
        std::error_code ec;
        auto size = fs::file_size(f.paths.temp, ec);
        // The full record is 64 MiB plus 7 bytes of tags, so any size from 1 byte to just under 64
        // MiB is a write in progress.
        sawPartial = !ec && size > 0 && size < (64u << 20);
        if (!sawPartial) ::poll(nullptr, 0, 5);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Asserted after the kill and the wait, so a failure here leaves no child running and the
    // files no longer change under the reads below.
    ASSERT_TRUE(sawPartial) << "the writer never got under way";
    BackedUpRead r = engine::readWithBackup(f.paths, complete);
    ASSERT_NE(r.source, BackedUpRead::Source::None);
    // The child may have finished some saves before it was caught, rotating "kept" out of both
    // files. A complete large record is therefore as good an answer as the first one.
    EXPECT_TRUE(r.bytes == record("kept") || complete(r.bytes));
}

TEST(BackedUpFile, aWriteThatRunsOutOfSpaceLeavesNoPartOfItBehind) {
    Fixture f;
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("1"), complete, f.lock).ok());
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("2"), complete, f.lock).ok());
    // A child whose files may not grow past 4 KB meets what a full disk does to the writer.
    pid_t child = ::fork();
    // A failed fork returns -1, and passing that to kill would signal every process this user may
    // signal.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored the write returns an error instead, and the writer gets the chance to clean up.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both 4096 bytes, while the record is 65536 bytes plus its
        // tags, so the write has to fail part-way.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::mutex lock;
        // The outcome travels back as the exit code, 0 for WriteFailed. _exit skips destructors
        // and atexit handlers, so the child neither deletes the shared folder nor goes on to run
        // further tests.
        BackedUpWrite w =
            engine::writeWithBackup(f.paths, record(std::string(64 << 10, 'x')), complete, lock);
        ::_exit(w.outcome == BackedUpWrite::Outcome::WriteFailed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so a child ended by a signal has to be
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write is reported as failed";
    EXPECT_FALSE(fs::exists(f.paths.temp)) << "the partial copy is removed";
    EXPECT_EQ(engine::readFile(f.paths.current), record("2"));
    EXPECT_EQ(engine::readFile(f.paths.backup), record("1"));
}

// One row of the table below. arrange runs when record 2 is current and record 1 is the backup,
// just before record 3 is saved; the other fields say what that save reports and leaves behind.
struct InTheWay {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // paths as an argument.
    void (*arrange)(const BackupPaths&);
    BackedUpWrite::Outcome outcome;
    const char* current;    ///< what the current file holds afterwards; null: not a readable file
    const char* backup;     ///< the same for the backup
    const char* unreadable; ///< what was set aside; null: nothing
};
class BackedUpFileInTheWay : public ::testing::TestWithParam<InTheWay> {};

TEST_P(BackedUpFileInTheWay, neverCostsTheReadableCopy) {
    const InTheWay& c = GetParam();
    Fixture f;
    // Gives the writer a place to set aside a current file that fails the check. The other tests
    // leave this field at its default.
    f.paths.unreadable = f.dir / "data/balanceUnreadable.xml";
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("1"), complete, f.lock).ok());
    ASSERT_TRUE(engine::writeWithBackup(f.paths, record("2"), complete, f.lock).ok());
    c.arrange(f.paths);
    BackedUpWrite w = engine::writeWithBackup(f.paths, record("3"), complete, f.lock);
    EXPECT_EQ(w.outcome, c.outcome) << c.what << ": " << w.error;
    // Gives nullopt for a folder and for an absent file alike, which is what a null in the table
    // stands for.
    auto holds = [](const fs::path& p) {
        return fs::is_regular_file(p) ? engine::readFile(p) : std::nullopt;
    };
    // The null test comes first because a std::string must not be built from a null pointer.
    EXPECT_EQ(holds(f.paths.current), c.current ? std::optional<std::string>(c.current) : std::nullopt)
        << c.what;
    EXPECT_EQ(holds(f.paths.backup), c.backup ? std::optional<std::string>(c.backup) : std::nullopt)
        << c.what;
    EXPECT_EQ(holds(f.paths.unreadable),
              c.unreadable ? std::optional<std::string>(c.unreadable) : std::nullopt)
        << c.what;
}

// In the torn row, cutting "<r>2</r>" to 4 bytes leaves "<r>2", which fails the check. Rotating it
// would push out the good backup, so it is set aside and record 1 stays the backup.
INSTANTIATE_TEST_SUITE_P(
    Table, BackedUpFileInTheWay,
    ::testing::Values(
        InTheWay{"nothing", [](const BackupPaths&) {}, BackedUpWrite::Outcome::Written, "<r>3</r>",
                 "<r>2</r>", nullptr},
        // Torn by something else after we wrote it: it goes aside and the backup stays readable.
        InTheWay{"current torn", [](const BackupPaths& p) { fs::resize_file(p.current, 4); },
                 BackedUpWrite::Outcome::Written, "<r>3</r>", "<r>1</r>", "<r>2"},
        InTheWay{"current replaced by garbage",
                 [](const BackupPaths& p) {
                     fs::remove(p.current);
                     engine::writeFileAtomic(p.current, "garbage");
                 },
                 BackedUpWrite::Outcome::Written, "<r>3</r>", "<r>1</r>", "garbage"},
        InTheWay{"a folder in place of the current copy",
                 [](const BackupPaths& p) {
                     fs::remove(p.current);
                     // The entry inside makes the folder non-empty, so it can be neither removed
                     // as an empty folder nor replaced by a rename. The rotation stops there, and
                     // record 1 remains readable as the backup.
                     fs::create_directories(p.current / "x");
                 },
                 BackedUpWrite::Outcome::RotateFailed, nullptr, "<r>1</r>", nullptr},
        InTheWay{"a folder in place of the backup",
                 [](const BackupPaths& p) {
                     fs::remove(p.backup);
                     // A file cannot be renamed over a folder, so record 2 cannot move to the
                     // backup name. It stays current and record 3 is not installed.
                     fs::create_directories(p.backup / "x");
                 },
                 BackedUpWrite::Outcome::RotateFailed, "<r>2</r>", nullptr, nullptr}));
