/*
 * Checks the file layer against real folders: atomic replacement of a file, reading with a size
 * limit, the test for safe relative paths, and the removal of temporary files that an interrupted
 * write left. DataFolder joins the path test to reading and writing under one root, and
 * LocalSavedGames runs the removal when it is first used. The write failure is real too, caused by
 * lowering the process's own file size limit.
 */
#include "engine/files/DataFolder.h"
#include "engine/services/LocalSavedGames.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {
// A scratch folder with a random suffix, so that runs side by side do not meet. It is deleted with
// its contents when the test ends, even after a failed ASSERT.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tessarine-files-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

/// Lowers the largest file this process may write, so a write really fails part-way.
struct FileSizeLimit {
    rlimit old{};
    explicit FileSizeLimit(rlim_t bytes) {
        // Without this the kernel would end the test process when the limit is crossed. The
        // destructor puts back the limit but not the signal handling, which stays ignored for the
        // rest of the run.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit lim = old;
        // Only the soft limit goes down. An unprivileged process may raise that again up to the
        // hard limit, which is what lets the destructor restore it.
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};
} // namespace

TEST(AtomicWrite, aWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    TempDir dir;
    fs::path file = dir.path / "Save1.bin";
    ASSERT_TRUE(engine::writeFileAtomic(file, std::string(1000, 'o')));
    engine::FileResult r;
    {
        // 4096 bytes lie well below the 100000 being written. The block ends before the checks, so
        // the rest of the test runs with the old limit back.
        FileSizeLimit limit(4096);
        r = engine::writeFileAtomic(file, std::string(100000, 'n'));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(engine::readFile(file), std::string(1000, 'o'));
    // Save1.bin should be the one entry, so a temporary file under whatever name would raise the
    // count.
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST(AtomicWrite, replacesContentAndCreatesFolders) {
    TempDir dir;
    fs::path file = dir.path / "data" / "balance.xml";
    // The "data" folder does not exist yet; the write has to create it.
    ASSERT_TRUE(engine::writeFileAtomic(file, "first"));
    ASSERT_TRUE(engine::writeFileAtomic(file, "second"));
    EXPECT_EQ(engine::readFile(file), "second");
    std::string error;
    EXPECT_FALSE(engine::readFile(dir.path / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    // "second" is 6 bytes long and the limit is 3, so nothing is returned, not even a shortened
    // text.
    EXPECT_FALSE(engine::readFile(file, &error, 3)) << "a file over the limit is refused";
}

struct PathCase {
    const char* path;
    bool safe;
};
class SafePaths : public ::testing::TestWithParam<PathCase> {};
TEST_P(SafePaths, onlyPathsThatStayInsideAreAccepted) {
    std::string p = GetParam().path;
    EXPECT_EQ(engine::isSafeRelativePath(p), GetParam().safe) << p;
}
// ".." counts only as a whole path component, so "a/..b/c" passes. A backslash separates
// components too, and "data/.." is refused although it would not climb above the root.
INSTANTIATE_TEST_SUITE_P(Table, SafePaths,
                         ::testing::Values(PathCase{"data/items", true}, PathCase{"Save1.bin", true},
                                           PathCase{"a/..b/c", true}, PathCase{"../etc/passwd", false},
                                           PathCase{"data/../../x", false}, PathCase{"/etc/passwd", false},
                                           PathCase{"a\\..\\b", false}, PathCase{"", false},
                                           PathCase{"data/..", false}));

TEST(DataFolder, refusesPathsThatLeaveIt) {
    TempDir dir;
    engine::DataFolder folder(dir.path / "tessarine");
    EXPECT_TRUE(folder.write("data/quests.xml", "<q/>"));
    EXPECT_EQ(folder.read("data/quests.xml"), "<q/>");
    EXPECT_FALSE(folder.write("../escaped", "x"));
    EXPECT_FALSE(fs::exists(dir.path / "escaped"));
    // The explicit length keeps the zero byte; built from the literal alone the string would end
    // at "a". System calls stop at that byte, so such a name would reach a different file from the
    // one checked.
    std::string nul("a\0b", 3);
    EXPECT_FALSE(folder.resolve(nul));
}

TEST(AtomicWrite, whatAKilledWriteLeftBehindIsRemovedAndNothingElse) {
    TempDir dir;
    // A leftover is a non-empty name, then ".tmp-", then digits and nothing else up to the end.
    // "game1.xml.tmp-12a" and "game1.tmp-1.xml" break the last part, ".tmp-123" the first.
    const struct {
        const char* name;
        bool leftover;
    } files[] = {
        {"game1.xml.tmp-123456789", true}, {"game1.data.tmp-0", true},   {"cover.png.tmp-42", true},
        {"game1.xml", false},              {"game1.xml.tmp-", false},    {"game1.xml.tmp-12a", false},
        {".tmp-123", false},               {"notes.tmp", false},         {"game1.tmp-1.xml", false},
    };
    for (const auto& f : files)
        std::ofstream(dir.path / f.name) << (f.leftover ? "" : "kept");
    fs::create_directories(dir.path / "folder.tmp-7"); // not a file: not ours to remove
    // Three files match. The folder's name has the same form, yet it is neither counted nor
    // removed.
    EXPECT_EQ(engine::removeInterruptedWrites(dir.path), 3u);
    for (const auto& f : files)
        EXPECT_EQ(fs::exists(dir.path / f.name), !f.leftover) << f.name;
    EXPECT_TRUE(fs::is_directory(dir.path / "folder.tmp-7"));
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(engine::removeInterruptedWrites(dir.path / "missing"), 0u);

    // The saved games' folder is swept before its first use.
    std::ofstream(dir.path / "slot.xml.tmp-99");
    engine::LocalSavedGames games(dir.path);
    EXPECT_TRUE(fs::exists(dir.path / "slot.xml.tmp-99")) << "nothing is touched before the first use";
    games.list(10);
    EXPECT_FALSE(fs::exists(dir.path / "slot.xml.tmp-99"));
}
