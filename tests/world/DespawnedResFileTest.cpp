/*
 * Exercises the stored list of despawned resources: writing it as XML, reading it back, and what
 * happens when the file on disk cannot be used. Loading tries the current file, then the backup,
 * and if neither reads it sets both aside and starts with an empty list. Writes finish in the
 * background, so WaitForWrites has to come before a test looks at the files. A last test covers
 * the comparer that decides when two records mean the same resource.
 */
#include "world/DespawnedResCollection.h"

#include "core/ParseObjects.h"

#include "base/LoadSaveHelper.h"

#include "engine/files/BackedUpFile.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The records go in as raw text, unescaped, so a case can supply wrong values or cut the result
// short.
std::string doc(const std::string& records) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><despawned_resources><list>" + records +
           "</list></despawned_resources>";
}

void put(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller goes on. Binary mode keeps them exactly as given.
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DespawnedResFileTest : public ::testing::Test {
protected:
    // Declared before paths, so the harness exists when pathsFor is called and is torn down after
    // it.
    engine::testing::Harness h;
    engine::BackupPaths paths = Verdane::LoadSaveHelper::pathsFor(DespawnedResCollection::kFile);
    DespawnedResFileTest() { ParseObjects::instance().clearAll(); }
    ~DespawnedResFileTest() override {
        // Runs before the members are destroyed, so no write is still pending when the harness
        // goes away.
        Verdane::LoadSaveHelper::WaitForWrites();
        ParseObjects::instance().clearAll();
    }
    DespawnedResCollection load() {
        DespawnedResCollection d = DespawnedResCollection::LoadFromPersistentData();
        // Loading can write as well, for instance the empty file of a first start, so the files
        // are settled before a test inspects them.
        Verdane::LoadSaveHelper::WaitForWrites();
        return d;
    }
};

} // namespace

TEST_F(DespawnedResFileTest, TheFirstStartMakesTheFolderAndAnEmptyFile) {
    ASSERT_FALSE(fs::exists(paths.current.parent_path()));
    EXPECT_TRUE(load().DespawnResource.empty());
    ASSERT_TRUE(fs::exists(paths.current));
    EXPECT_NE(read(paths.current).find("<despawned_resources"), std::string::npos);
}

TEST_F(DespawnedResFileTest, RecordsRoundTripThroughTheSaverWithItsBackup) {
    DespawnedResCollection d;
    // The same id on islands 0 and 3 makes two separate records.
    d.DespawnResource = {{9000001, 0, 0}, {9000001, 0, 3}};
    DespawnedResCollection::SaveCurrentUserDespawnedRes(d);
    d.DespawnResource.push_back({9000002, 0, 0});
    // The second save turns the first file into the backup, which is why the backup holds 9000001
    // but not 9000002.
    DespawnedResCollection::SaveCurrentUserDespawnedRes(d);
    Verdane::LoadSaveHelper::WaitForWrites();
    EXPECT_EQ(load().DespawnResource, d.DespawnResource);
    EXPECT_NE(read(paths.current).find(R"(<despawned_res id="9000002" time="0" island="0")"),
              std::string::npos);
    EXPECT_NE(read(paths.backup).find("9000001"), std::string::npos);
    EXPECT_EQ(read(paths.backup).find("9000002"), std::string::npos);

    // The setter of the registry writes what it is given.
    ParseObjects::instance().DespawnedResources(DespawnedResCollection{{{7, 0, 1}}});
    Verdane::LoadSaveHelper::WaitForWrites();
    EXPECT_EQ(load().DespawnResource, (std::vector<ResourceDespawed>{{7, 0, 1}}));
}

TEST_F(DespawnedResFileTest, AnUnusableCurrentFileFallsBackToTheBackupAndIsNeverLost) {
    const std::string backup = doc(R"(<despawned_res id="9000003" time="0" island="0" />)");
    struct Case {
        const char* why;
        std::string current;
    };
    // The cut at 60 characters falls just after the "<" that opens the list element: 38 for the
    // declaration, 21 for the root tag and one more. In the last case the blanks alone reach the
    // limit and the surrounding tags push it over, while the XML itself is well formed.
    const Case cases[] = {
        {"not XML", "\x01\x02garbage"},
        {"cut short", doc(R"(<despawned_res id="1" time="0" island="0" />)").substr(0, 60)},
        {"another root", "<resource_templates />"},
        {"a number that is no number", doc(R"(<despawned_res id="x1" time="0" island="0" />)")},
        {"an island out of range", doc(R"(<despawned_res id="1" time="0" island="70000" />)")},
        {"a negative time", doc(R"(<despawned_res id="1" time="-5" island="0" />)")},
        {"a negative id", doc(R"(<despawned_res id="-1" time="0" island="0" />)")},
        {"an entity",
         "<!DOCTYPE d [<!ENTITY e \"x\">]><despawned_resources><list>&e;</list></despawned_resources>"},
        {"too large", doc(std::string(DespawnedResCollection::kMaxBytes, ' '))},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so nothing left by the one before can affect the
        // result.
        fs::remove_all(paths.current.parent_path());
        put(paths.current, c.current);
        put(paths.backup, backup);
        EXPECT_EQ(load().DespawnResource, (std::vector<ResourceDespawed>{{9000003, 0, 0}})) << c.why;
    }
}

TEST_F(DespawnedResFileTest, WhenNeitherCopyReadsTheyAreKeptAsideAndTheGameStartsEmpty) {
    put(paths.current, "broken current");
    put(paths.backup, "broken backup");
    EXPECT_TRUE(load().DespawnResource.empty());
    // Both are kept under the unreadable name; a fresh, readable file takes the current place.
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(paths.current.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Passes over the fresh file that has taken the current place.
        if (name.find("Unreadable") == std::string::npos) continue;
        const std::string bytes = read(entry.path());
        // The names do not have to tell which copy is which, so either content is accepted and the
        // count shows that both are there.
        EXPECT_TRUE(bytes == "broken current" || bytes == "broken backup") << name;
        ++kept;
    }
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(Verdane::LoadSaveHelper::CheckData<DespawnedResCollection>(paths.current,
                                                                           DespawnedResCollection::kRoot));
}

TEST_F(DespawnedResFileTest, AListLongerThanAnyIslandHoldsIsRefused) {
    std::string many;
    // Counts up to and including the limit, which makes one record too many. The ids differ, so
    // the list cannot shrink by merging equal records.
    for (std::size_t i = 0; i <= DespawnedResCollection::kMaxRecords; ++i)
        many += "<despawned_res id=\"" + std::to_string(i) + "\" time=\"0\" island=\"0\" />";
    put(paths.current, doc(many));
    // No backup was put in place, so refusing the current file leaves an empty list.
    EXPECT_TRUE(load().DespawnResource.empty());
}

TEST(DespawnResourcesNameComparerTest, SameIdAndIslandIsTheSameWhateverTheTime) {
    const DespawnResourcesNameComparer same;
    EXPECT_TRUE(same.Equals({5, 0, 1}, {5, 900, 1}));
    EXPECT_FALSE(same.Equals({5, 0, 1}, {5, 0, 2}));
    // The hash is the island times 100000000 plus the id, here 100000000 + 5. Time is left out, as
    // it is in Equals, so equal records have equal hashes.
    EXPECT_EQ(same.GetHashCode({5, 0, 1}), 100000005);
    // 30 * 100000000 + 1 is beyond a signed 32-bit integer and wraps to -1294967295.
    EXPECT_EQ(same.GetHashCode({1, 0, 30}), int32_t(3000000001u)); // wraps
}
