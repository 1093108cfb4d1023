/*
 * Tests the file that stores baked world objects by grid cell. It covers sizing the grid, mapping
 * positions to cells, cleaning template names, and writing and reading the data. Most tests start
 * from a small sample with two cells, whose records are altered to make edge cases. Reading must
 * bring back the same bytes for acceptable input and give a reason for corrupt input.
 */
#include "world/WorldCellFile.h"

#include "engine/nrbf/Writer.h"
#include "base/ResourceDespawed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// The rotation is 60° about y, and the scale differs along y, so mixed-up components would show
// when records are compared.
WorldUniqueObjectTemplate unique(std::int32_t id, std::string name, glm::vec3 at) {
    return {id, std::move(name), at, SerializableQuaternion(0, 0.5f, 0, 0.8660254f),
            SerializableVector3(1, 2, 1)};
}

WorldToCellPointCollection sample() {
    // The rectangle is 600 by 600, which makes a grid of 2 with cells of 300. The palm, the first
    // tree and the animal fall into cell (1, 0, 1) and the second tree into (0, 0, 2).
    WorldToCellPointCollection c;
    c.InitSize({-300, 0, -300}, {300, 50, 300});
    c.AddStaticObjects({{"palm2", SerializableVector3(10, 3, 10), SerializableQuaternion(0, 0, 0, 1),
                         SerializableVector3(1, 1, 1)}});
    c.AddUniqueObjects({unique(7000000, "Tree", {12, 4, 8}), unique(7000001, "Tree", {-280, 1, 290})});
    c.AddAnimalObjects({unique(1017000001, "Litopterna", {15, 4, 5})});
    return c;
}

// Gives a path in a shared temporary directory, which is created when needed. Files are not
// removed, so tests should use names of their own.
std::filesystem::path scratch(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / "tessarine-cells";
    std::filesystem::create_directories(dir);
    return dir / name;
}

} // namespace

TEST(WorldCellFile, sizesTheGridByTheLongerSideRoundingHalvesToEven) {
    const struct {
        float width, depth;
        int count;
        float dx;
    } cases[] = {
        {6000, 4000, 20, 300},         // 20.5 → 20
        {6300, 4000, 22, 286.363636f}, // 21.5 → 22
        {4000, 6000, 20, 200},
        {100, 100, 1, 100}, // less than half a cell still makes one cell
    };
    // The count is the longer side divided by 300, plus 0.5, rounded with halves going to even.
    // 6300 gives 21.5 and so 22, and the cell width is 6300 / 22 = 286.36. The same count divides
    // the shorter side and the height, so cells need not be square.
    for (const auto& c : cases) {
        WorldToCellPointCollection w;
        w.InitSize({0, 0, 0}, {c.width, 60, c.depth});
        EXPECT_EQ(w.cellCount, c.count) << c.width;
        EXPECT_FLOAT_EQ(w.vDelta.x, c.dx) << c.width;
        EXPECT_FLOAT_EQ(w.vDelta.y, 60.0f / float(c.count));
        EXPECT_FLOAT_EQ(w.vDelta.z, c.depth / float(c.count));
    }
}

TEST(WorldCellFile, placesPositionsInCellsReachingHalfACellBeyondTheEdges) {
    WorldToCellPointCollection w;
    // 6000 by 4000 gives 20 cells of 300 by 200.
    w.InitSize({100, 0, 200}, {6100, 0, 4200});
    EXPECT_EQ(w.GetCell({100, 0, 200}), glm::vec3(0, 0, 0));
    // A cell index is the distance from the corner in cells, plus 0.5, truncated. The far corner
    // gives 20.5 and so 20, which means indices run from 0 to 20, one more than the count. The
    // height plays no part, and y is always 0 in these results.
    EXPECT_EQ(w.GetCell({6100, 9, 4200}), glm::vec3(20, 0, 20));
    EXPECT_EQ(w.GetCell({100 - 0.7f * 300, 0, 200}), glm::vec3(0, 0, 0));  // −0.2 truncates to 0
    EXPECT_EQ(w.GetCell({100 - 1.6f * 300, 0, 200}), glm::vec3(-1, 0, 0)); // −1.1 → −1
    // The way back has no half-cell shift: 100 + 2 * 300 = 700 and 200 + 3 * 200 = 800.
    EXPECT_EQ(w.GetPosition({2, 0, 3}), glm::vec3(700, 0, 800));

    // Records appear in the order first met; two objects of one cell share its record in order.
    const WorldToCellPointCollection s = sample();
    ASSERT_EQ(s.cellInfo.size(), 2u);
    EXPECT_EQ(s.cellCount, 2); // 600 / 300 + 0.5 = 2.5 goes to the even 2
    EXPECT_EQ(glm::vec3(s.cellInfo[0].CellPos), glm::vec3(1, 0, 1));
    EXPECT_EQ(glm::vec3(s.cellInfo[0].RealPos), glm::vec3(0, 0, 0));
    // The second tree at (-280, 290) gives 20 / 300 + 0.5 = 0.57 and 590 / 300 + 0.5 = 2.47, hence
    // cell (0, 0, 2).
    EXPECT_EQ(glm::vec3(s.cellInfo[1].CellPos), glm::vec3(0, 0, 2));
    EXPECT_EQ(s.cellInfo[0].staticObjectListTemplate.size(), 1u);
    EXPECT_EQ(s.cellInfo[0].uniqueObjectListTemplate.size(), 1u);
    EXPECT_EQ(s.cellInfo[0].animalObjectListTemplate.size(), 1u);
    EXPECT_EQ(s.cellInfo[1].uniqueObjectListTemplate[0].uniqueId, 7000001);
    EXPECT_EQ(s.FindCell({1, 0, 1}), &s.cellInfo[0]);
    // Records are made for cells that hold something, so an empty cell inside the grid has none
    // and the lookup gives null.
    EXPECT_EQ(s.FindCell({2, 0, 2}), nullptr);
}

TEST(WorldCellFile, cleansTemplateNames) {
    // Spaces are dropped and bracketed suffixes cut off, so numbered copies share one template
    // name. A closing bracket alone cuts nothing.
    EXPECT_EQ(CleanTemplateName("Stone big (12)"), "Stonebig");
    EXPECT_EQ(CleanTemplateName("Tree"), "Tree");
    EXPECT_EQ(CleanTemplateName("Rock (1) (2)"), "Rock");
    EXPECT_EQ(CleanTemplateName("Odd)name"), "Odd)name");
    EXPECT_EQ(WorldToCellPointCollection::GetPath("Island_0"), "Island_0.ItemsPoint.bytes");
}

TEST(WorldCellFile, roundTripsThroughTheFile) {
    const WorldToCellPointCollection s = sample();
    const auto path = scratch("round.ItemsPoint.bytes");
    std::string error;
    ASSERT_TRUE(s.Save(path, error)) << error;
    const WorldCellFileRead back = WorldToCellPointCollection::Load(path);
    ASSERT_TRUE(back.cells) << back.error;
    EXPECT_EQ(*back.cells, s);
    // Comparing the bytes as well shows that writing what was read gives an identical file.
    EXPECT_EQ(back.cells->Serialize(), s.Serialize());

    const WorldCellFileRead missing = WorldToCellPointCollection::Load(scratch("none.ItemsPoint.bytes"));
    EXPECT_FALSE(missing.cells);
    // A missing file leaves the error empty, which lets a caller tell it from a file that exists
    // but cannot be read.
    EXPECT_TRUE(missing.error.empty());
}

TEST(WorldCellFile, readsEveryBakeTheBakerCanMake) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        WorldToCellPointCollection cells;
    };
    std::vector<Case> cases;
    {
        // The baker sizes the grid by what it bakes: with nothing, the rectangle has no extent.
        WorldToCellPointCollection nothing;
        // The formula would give 0 + 0.5, rounded to 0, and a count of 0 is refused on reading, so
        // InitSize has to yield at least 1 here.
        nothing.InitSize({0, 0, 0}, {0, 0, 0});
        cases.push_back({"an island with nothing baked", nothing});
        WorldToCellPointCollection empty;
        empty.InitSize({-300, 0, -300}, {300, 50, 300});
        cases.push_back({"a rectangle without cells", empty});
    }
    {
        WorldToCellPointCollection c;
        c.InitSize({300, 50, 300}, {-300, 0, -300});
        c.AddUniqueObjects({unique(7000000, "Tree", {12, 4, 8})});
        cases.push_back({"corners in the other order", c});
    }
    {
        WorldToCellPointCollection c;
        // Half the maximum on either side keeps the extent at exactly the largest float; full-size
        // corners would overflow to infinity.
        c.InitSize({-kMax / 2, -kMax / 2, -kMax / 2}, {kMax / 2, kMax / 2, kMax / 2});
        c.AddUniqueObjects({unique(7000000, "Tree", {kMax / 2, 0, -kMax / 2})});
        cases.push_back({"the largest rectangle", c});
        WorldToCellPointCollection edges = sample();
        // These values are extreme but must still read. Infinity is accepted in the cell size and
        // position, whereas NaN is refused in the next test.
        edges.cellCount = std::numeric_limits<std::int32_t>::max();
        edges.vDelta = SerializableVector3(std::numeric_limits<float>::denorm_min(), kInf, kMax);
        edges.cellInfo[0].CellPos = SerializableVector3(kMax, -kInf, -kMax);
        cases.push_back({"values at the edges of their ranges", edges});
    }
    for (const auto& c : cases) {
        const WorldCellFileRead r = WorldToCellPointCollection::Parse(c.cells.Serialize());
        ASSERT_TRUE(r.cells) << c.name << ": " << r.error;
        // Bytes are compared so that a value changed by reading, even slightly, would show.
        EXPECT_EQ(r.cells->Serialize(), c.cells.Serialize()) << c.name;
    }
}

TEST(WorldCellFile, refusesCorruptFilesWithAReason) {
    const std::vector<std::uint8_t> good = sample().Serialize();
    // The order matters: index 1, the truncated stream, is written to a file below, and index 2,
    // the flipped byte, gets an exception in the loop.
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    bad.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)));
    std::vector<std::uint8_t> flipped = good;
    // XOR with 0xFF inverts all eight bits, so the byte is certain to change whatever it was.
    flipped[good.size() / 3] ^= 0xFF;
    bad.push_back(flipped);
    // A well-formed stream of another record.
    bad.push_back(engine::nrbf::write(ResourceDespawed{}));
    // A well-formed collection without a usable grid.
    for (std::int32_t count : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        WorldToCellPointCollection noGrid = sample();
        noGrid.cellCount = count;
        bad.push_back(noGrid.Serialize());
    }
    WorldToCellPointCollection nanDelta = sample();
    // NaN fails every ordered comparison, so a plain range check can let it through; the grid and
    // the cell positions are tested separately.
    nanDelta.vDelta.z = std::numeric_limits<float>::quiet_NaN();
    bad.push_back(nanDelta.Serialize());
    WorldToCellPointCollection nanCell = sample();
    nanCell.cellInfo[1].CellPos.x = std::numeric_limits<float>::quiet_NaN();
    bad.push_back(nanCell.Serialize());

    for (std::size_t i = 0; i < bad.size(); ++i) {
        const WorldCellFileRead r = WorldToCellPointCollection::Parse(bad[i]);
        // A flipped byte may land in a name and still read; anything that reads must be sound.
        if (i == 2 && r.cells) continue;
        EXPECT_FALSE(r.cells) << i;
        EXPECT_FALSE(r.error.empty()) << i;
    }

    const auto path = scratch("broken.ItemsPoint.bytes");
    // The stream is a temporary that closes at the end of the statement, so the data is on disk
    // before Load opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bad[1].data()), std::streamsize(bad[1].size()));
    const WorldCellFileRead r = WorldToCellPointCollection::Load(path);
    EXPECT_FALSE(r.cells);
    // A file that exists but is broken gets a message, unlike the missing file above, whose error
    // is empty.
    EXPECT_NE(r.error.find("unreadable"), std::string::npos);
}
