/*
 * Exercises a settings store kept in a file: typed reads and writes, reopening, and what happens
 * when the file is damaged or cannot be created. File-based tests work in their own temporary
 * folder, prepare what is on disk, open a store there, then check both its answers and the bytes
 * left behind. The damage cases come from a table of functions that spoil the folder before the
 * store is opened. Inner blocks close a store where the test goes on to read its files or open
 * them again.
 */
#include "engine/settings/SettingsStore.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/resource.h>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {
// Declared before the stores in each test that uses it, so it is destroyed after them and the
// folder goes only once their files are closed. The random number keeps separate runs out of each
// other's folders.
struct TempDir {
    fs::path path =
        fs::temp_directory_path() / ("tessarine-settings-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(SettingsStore, valuesSurviveReopeningTheStore) {
    TempDir dir;
    {
        SettingsStore s(dir.path / "settings.db");
        ASSERT_TRUE(s.isOpen());
        EXPECT_TRUE(s.setInt("CurrentSlot", 2));
        EXPECT_TRUE(s.setFloat("SoundVolume", 0.25f));
        EXPECT_TRUE(s.setString("CurrentLanguage", "Русский"));
        // Written and then deleted, so the reopened store shows that a deletion lasts as well as a
        // set.
        EXPECT_TRUE(s.setInt("gone", 1));
        EXPECT_TRUE(s.deleteKey("gone"));
    } // no explicit save: every set is already durable
    SettingsStore s(dir.path / "settings.db");
    EXPECT_EQ(s.getInt("CurrentSlot"), 2);
    EXPECT_FLOAT_EQ(s.getFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(s.getString("CurrentLanguage"), "Русский");
    EXPECT_FALSE(s.hasKey("gone"));
}

TEST(SettingsStore, readsGiveTheDefaultForMissingKeysAndOtherTypes) {
    SettingsStore s(":memory:");
    s.setString("name", "x");
    s.setInt("count", 5);
    EXPECT_EQ(s.getInt("missing", 7), 7);
    // A value of another type is not converted: "x" read as an int gives 3, and the int 5 read as
    // a float gives 1.5, not 5.
    EXPECT_EQ(s.getInt("name", 3), 3);
    EXPECT_FLOAT_EQ(s.getFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("count", "d"), "d");
    s.setFloat("count", 2.5f); // a set replaces the type too
    EXPECT_EQ(s.getInt("count", -1), -1);
    EXPECT_FLOAT_EQ(s.getFloat("count"), 2.5f);
}

TEST(SettingsStore, aStoreThatCannotOpenReportsFailedWrites) {
    TempDir dir;
    // The plain file takes the name "data", so no folder of that name can be made and
    // data/settings.db has nowhere to go.
    std::ofstream(dir.path / "data") << "a file where the store's folder should be";
    SettingsStore s(dir.path / "data/settings.db");
    EXPECT_FALSE(s.isOpen());
    EXPECT_FALSE(s.setInt("k", 1));
    // The refused write leaves nothing in memory either, so the read falls back to 9.
    EXPECT_EQ(s.getInt("k", 9), 9);
}

namespace {
// Binary mode keeps each byte as stored, which the exact comparisons need. A file that cannot be
// opened gives an empty string.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before the caller goes on.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
// A store holding enough keys to span several pages, closed cleanly.
void populate(const fs::path& p) {
    SettingsStore s(p);
    for (int i = 0; i < 400; ++i)
        s.setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
}

struct DamagedStore {
    const char* what;
    void (*damage)(const fs::path& dir); ///< leaves a bad dir/"settings.db" (and maybe its log)
    // True when the store must rename the bad file and report it, false when it may simply start
    // in it.
    bool setAside;
};
class SettingsStoreDamaged : public ::testing::TestWithParam<DamagedStore> {};
} // namespace

TEST_P(SettingsStoreDamaged, isKeptAsideWithItsLogAndAFreshStoreTakesItsPlace) {
    const DamagedStore& c = GetParam();
    TempDir dir;
    const fs::path store = dir.path / "settings.db";
    c.damage(dir.path);
    // The state on disk is recorded before the store is opened, because opening renames or
    // replaces these files.
    const bool hadLog = fs::exists(dir.path / "settings.db-wal");
    // One case puts a folder here, which has no bytes to read.
    const std::string before = fs::is_regular_file(store) ? bytesOf(store) : std::string{};
    const std::string logBefore = hadLog ? bytesOf(dir.path / "settings.db-wal") : std::string{};
    {
        SettingsStore s(store);
        ASSERT_TRUE(s.isOpen()) << c.what;
        // The truncated case and both log cases wrote key1, so finding it would mean old content
        // leaked into the fresh store.
        EXPECT_FALSE(s.hasKey("key1")) << c.what;
        EXPECT_TRUE(s.setInt("fresh", 1)) << c.what;
        if (!c.setAside) {
            EXPECT_TRUE(s.damagedCopy().empty()) << c.what;
            return;
        }
        EXPECT_EQ(s.damagedCopy(), dir.path / "settings-damaged.db") << c.what;
    }
    const fs::path kept = dir.path / "settings-damaged.db";
    ASSERT_TRUE(fs::exists(kept)) << c.what;
    if (fs::is_regular_file(kept)) {
        EXPECT_EQ(bytesOf(kept), before) << c.what << ": the damaged file is kept as it was";
    }
    // The log takes the kept file's new name plus "-wal", so the two still belong together.
    if (hadLog) {
        EXPECT_EQ(bytesOf(dir.path / "settings-damaged.db-wal"), logBefore)
            << c.what << ": and its log with it";
    }
    // Only the opening that moved a file reports a damaged copy; the next one finds a good store
    // and the value written to it.
    SettingsStore reopened(store);
    EXPECT_TRUE(reopened.damagedCopy().empty()) << c.what << ": the fresh store is sound";
    EXPECT_EQ(reopened.getInt("fresh"), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsStoreDamaged,
    ::testing::Values(
        DamagedStore{"garbage",
                     [](const fs::path& d) { writeBytes(d / "settings.db", std::string(5000, 'g')); }, true},
        DamagedStore{"garbage with a pending log",
                     [](const fs::path& d) {
                         // A live store's log, copied while it still holds unfolded changes.
                         SettingsStore live(d / "live.db");
                         for (int i = 0; i < 20; ++i)
                             live.setInt("key" + std::to_string(i), i);
                         // Has to happen while the live store is open, since closing it may fold
                         // the log into the database and remove it.
                         fs::copy_file(d / "live.db-wal", d / "settings.db-wal");
                         writeBytes(d / "settings.db", std::string(4096, 'g'));
                     },
                     true},
        DamagedStore{"truncated",
                     [](const fs::path& d) {
                         populate(d / "settings.db");
                         // Half the file keeps its beginning but loses later pages, so the damage
                         // is not in the first bytes.
                         fs::resize_file(d / "settings.db", fs::file_size(d / "settings.db") / 2);
                     },
                     true},
        DamagedStore{"a folder in its place",
                     [](const fs::path& d) { fs::create_directories(d / "settings.db/x"); }, true},
        DamagedStore{"empty with a pending log",
                     [](const fs::path& d) {
                         SettingsStore live(d / "live.db");
                         for (int i = 0; i < 20; ++i)
                             live.setInt("key" + std::to_string(i), i);
                         fs::copy_file(d / "live.db-wal", d / "settings.db-wal");
                         // An empty file alone counts as a new store, but with a log beside it the
                         // pair is set aside.
                         writeBytes(d / "settings.db", "");
                     },
                     true},
        DamagedStore{"empty", [](const fs::path& d) { writeBytes(d / "settings.db", ""); }, false}));

TEST(SettingsStore, aSecondDamagedStoreDoesNotReplaceTheFirstOneKept) {
    TempDir dir;
    writeBytes(dir.path / "settings.db", "first");
    { SettingsStore s(dir.path / "settings.db"); }
    // Clears the fresh store that the first opening left under this name.
    fs::remove(dir.path / "settings.db");
    writeBytes(dir.path / "settings.db", "second");
    SettingsStore s(dir.path / "settings.db");
    // The plain name is taken by the first copy, so the second gets a number:
    // settings-damaged1.db.
    EXPECT_EQ(s.damagedCopy(), dir.path / "settings-damaged1.db");
    EXPECT_EQ(bytesOf(dir.path / "settings-damaged.db"), "first");
    EXPECT_EQ(bytesOf(dir.path / "settings-damaged1.db"), "second");
}

TEST(SettingsStore, aStoreThatCannotBeStartedForWantOfRoomSaysSo) {
    TempDir dir;
    engine::LogCapture log;
    {
        // Lowers the largest file this process may write, as a nearly full disk would refuse it.
        std::signal(SIGXFSZ, SIG_IGN);
        // A write past the limit raises SIGXFSZ, which would end the process; with the signal
        // ignored the write just fails. The old limit is saved to be put back below.
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights.
        tight.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &tight);
        SettingsStore s(dir.path / "settings.db");
        // Restored before the checks, so that the rest of the run can write files of normal size.
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(s.isOpen());
        EXPECT_TRUE(s.damagedCopy().empty()) << "the file is not to blame";
    }
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "settings are not kept this run"));
}
