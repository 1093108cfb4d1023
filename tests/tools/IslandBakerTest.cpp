/*
 * Checks the island bake from the numbering of objects to a navigation mesh built on the result.
 * The first test works on a few hand-made objects; the others read one island that islandZero()
 * bakes on first use and shares between them. Its cells, its written files and its terrain mesh
 * are each checked in a test of their own, and a second bake of the same recipe must match the
 * first.
 */
#include "environment/TerrainHash.h"
#include "island_baker/IslandBake.h"
#include "island_baker/PositionCheck.h"
#include "island_baker/UniqueIdTools.h"

#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

TEST(UniqueIdTools, numberEachKindInOrderAndSkipWhatTheBakeSkips) {
    // Each entry gives the kind, the id it has now and whether to skip it. Every kind has a
    // counter of its own, so the 3 in the middle does not disturb the run of sevens.
    std::vector<AuthoredObject> objects = {
        {7, 0, false}, {7, 0, false}, {3, 0, false}, {7, 55, true}, {7, 0, false}};
    std::vector<AuthoredObject*> list;
    for (auto& o : objects)
        list.push_back(&o);
    SetUniqueIdResources resources;
    EXPECT_EQ(resources.Set(list), 5u); // skipped ones are counted in the log line
    EXPECT_EQ(objects[0].uniqueId, 7000000);
    EXPECT_EQ(objects[1].uniqueId, 7000001);
    EXPECT_EQ(objects[2].uniqueId, 3000000);
    EXPECT_EQ(objects[3].uniqueId, 55); // kept, and the count did not move
    EXPECT_EQ(objects[4].uniqueId, 7000002);
    // A kind owns the million ids from kind * 1000000, so dividing an id by 1000000 gives the kind
    // back: 7000002 / 1000000 = 7.
    EXPECT_EQ(SetUniqueIdResources::GetMinValue(7), 7000000);
    EXPECT_EQ(SetUniqueIdResources::GetMaxValue(7), 7999999);

    SetUniqueIdAnimals animals;
    // The same list is numbered afresh, over the ids just given, and this time each kind starts at
    // 1.
    animals.Set(list);
    EXPECT_EQ(objects[0].uniqueId, 7000001);
    EXPECT_EQ(objects[1].uniqueId, 7000002);
    EXPECT_EQ(objects[4].uniqueId, 7000003);

    SetUniqueIdActivator activators;
    // True reports a duplicate. The zeros may repeat without counting as one; 12 given twice does.
    EXPECT_FALSE(activators.Set({0, 0, 3, 12}));
    EXPECT_TRUE(activators.Set({12, 4, 12}));

    // The first point of a crowded spot stays and later ones near it go: index 1 is half a unit
    // from index 0 and index 2 lies on it, while index 3 is three units off.
    const PositionCheckResult check = CheckPositions({{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(check.destroyed, 2u);
    EXPECT_EQ(check.kept, (std::vector<std::size_t>{0, 3}));
}

namespace {
// The bake runs once, at the first call. The lambda returns a value, so it can use EXPECT but not
// ASSERT: after a failed bake the tests still run, on whatever the bake left in b.
const BakedIsland& islandZero() {
    static const BakedIsland island = [] {
        BakedIsland b;
        std::string error;
        EXPECT_TRUE(BakeIsland(IslandZeroRecipe(), b, error)) << error;
        return b;
    }();
    return island;
}
} // namespace

// The start island carries every resource kind and every creature of the content set, each with
// an id of its own kind's range, inside the baked rectangle.
TEST(IslandBaker, islandZeroHoldsEveryResourceKindAndCreature) {
    const BakedIsland& b = islandZero();
    std::map<std::int32_t, int> resourceKinds, creatureKinds;
    // The sets live outside the cell loop, so an id used in two different cells is caught as well.
    std::set<std::int32_t> resourceIds, creatureIds;
    for (const auto& cell : b.cells.cellInfo) {
        for (const auto& r : cell.uniqueObjectListTemplate) {
            ++resourceKinds[r.uniqueId / 1000000];
            EXPECT_TRUE(resourceIds.insert(r.uniqueId).second) << r.uniqueId;
        }
        for (const auto& c : cell.animalObjectListTemplate) {
            ++creatureKinds[c.uniqueId / 1000000];
            EXPECT_TRUE(creatureIds.insert(c.uniqueId).second) << c.uniqueId;
            EXPECT_NE(c.uniqueId % 1000000, 0) << "creature numbers start at 1";
        }
        // An object must be filed in the very cell its position falls in.
        for (const auto* list : {&cell.uniqueObjectListTemplate, &cell.animalObjectListTemplate})
            for (const auto& o : *list)
                EXPECT_EQ(b.cells.GetCell(o.position), glm::vec3(cell.CellPos)) << o.name;
    }
    for (std::int32_t kind = 1; kind <= 10; ++kind)
        EXPECT_GT(resourceKinds[kind], 0) << "resource kind " << kind;
    for (std::int32_t kind : {1001, 1003, 1006, 1007, 1009, 1010, 1012, 1013, 1017})
        EXPECT_GT(creatureKinds[kind], 0) << "creature " << kind;
    // The bake's own totals must agree with the number of distinct ids found in the cells.
    EXPECT_EQ(b.resources, resourceIds.size());
    EXPECT_EQ(b.creatures, creatureIds.size());
    EXPECT_GT(b.statics, 0u);

    // The swimmer floats, the crab walks the sea floor, the player starts on dry land.
    const float sea = b.recipe.seaLevel;
    for (const auto& cell : b.cells.cellInfo)
        for (const auto& c : cell.animalObjectListTemplate) {
            if (c.name == "Plesiosaurus") {
                EXPECT_EQ(c.position.y, sea);
            }
            if (c.name == "Crab") {
                EXPECT_LT(c.position.y, sea);
            }
        }
    EXPECT_GT(b.enterPoint.y, sea);
}

TEST(IslandBaker, equalRecipesGiveEqualFilesThatReadBack) {
    const BakedIsland& a = islandZero();
    const auto dir = std::filesystem::temp_directory_path() / "tessarine-island-bake";
    std::string error;
    ASSERT_TRUE(WriteBakedIsland(a, dir, error)) << error;
    const WorldCellFileRead cells = WorldToCellPointCollection::Load(dir / "Island_0.ItemsPoint.bytes");
    ASSERT_TRUE(cells.cells) << cells.error;
    EXPECT_EQ(*cells.cells, a.cells);

    std::ifstream in(dir / "Island_0.scene");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, SceneDescription(a));
    // The line breaks at both ends make each entry match a whole line, not a part of a longer one.
    for (const char* entry :
         {"\nisland 0 Island_0\n", "\nheights Island_0.heights.f32\n", "\ncells Island_0.ItemsPoint.bytes\n",
          "\nnavarea 5 Dno\n", "\nnavarea 4 OnWater\n", "\nnavarea 3 Water\n", "\nnavarea 0 walkable\n"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    // Four bytes for each of 256 x 256 heights, 262144 in all, with no room for a header.
    EXPECT_EQ(std::filesystem::file_size(dir / "Island_0.heights.f32"), 256u * 256 * 4);

    // A bake that drew on unseeded chance, or on state left by the first run, would differ here.
    BakedIsland again;
    ASSERT_TRUE(BakeIsland(IslandZeroRecipe(), again, error));
    EXPECT_EQ(again.heights.values, a.heights.values);
    EXPECT_EQ(again.splatMap.pixels, a.splatMap.pixels);
    EXPECT_EQ(again.cells.Serialize(), a.cells.Serialize());
    // The island itself, pinned: a change to any generator shows here.
    EXPECT_EQ(bytesHash(a.heights.values), 18194777810984778942u);
    EXPECT_EQ(bytesHash(a.splatMap.pixels), 10245675864581868213u);
    EXPECT_EQ(bytesHash(a.cells.Serialize()), 5805794509697165516u);
}

// The areas the description names make a navigation mesh: land for walkers, the sea floor for
// bottom walkers and the surface for swimmers.
TEST(IslandBaker, islandZeroBakesANavigationMeshWithItsAreas) {
    const BakedIsland& b = islandZero();
    const float sea = b.recipe.seaLevel, s = b.recipe.meshScale;
    engine::NavMeshBuildInput input;
    // Both grounds carry all the vertices of the terrain; only the index list decides which
    // triangles belong to the area.
    auto ground = [&](std::vector<std::uint32_t> indices, int area) {
        engine::NavMeshTriangles t;
        t.vertices = b.mesh.positions;
        t.indices = std::move(indices);
        t.area = area;
        input.meshes.push_back(std::move(t));
    };
    ground(TerrainMesh::TrianglesAbove(b.mesh, sea), NavAreaNumbers::walkable);
    ground(TerrainMesh::TrianglesBelow(b.mesh, sea), NavAreaNumbers::Dno);
    engine::NavMeshTriangles surface;
    surface.vertices = {{-s, sea, -s}, {s, sea, -s}, {s, sea, s}, {-s, sea, s}};
    // Wound so that both triangles face up: for 0, 2, 1 the cross product of the edges has a
    // positive y. The order 0, 1, 2 would face down.
    surface.indices = {0, 2, 1, 0, 3, 2};
    surface.area = NavAreaNumbers::OnWater;
    input.meshes.push_back(surface);

    engine::NavMeshAreas areas;
    areas.set(NavAreaNumbers::Water, "Water");
    areas.set(NavAreaNumbers::OnWater, "OnWater");
    areas.set(NavAreaNumbers::Dno, "Dno");
    engine::NavMeshBuildSettings coarse;
    coarse.cellSize = 2;
    coarse.cellHeight = 0.5f;
    coarse.agentRadius = 1;
    coarse.agentMaxClimb = 1;
    coarse.tileSize = 32;
    std::string error;
    const auto nav = engine::NavMesh::build(coarse, input, areas, error);
    ASSERT_TRUE(nav) << error;

    engine::NavMeshHit hit;
    // The mask admits one area, so a nearer polygon of another area cannot answer in its place.
    ASSERT_TRUE(nav->samplePosition(b.enterPoint, 5, areas.mask({"Walkable"}), hit));
    EXPECT_EQ(hit.area, NavAreaNumbers::walkable);
    const glm::vec3 offshore(-s + 10, sea, 0);
    ASSERT_TRUE(nav->samplePosition(offshore, 3, areas.mask({"OnWater"}), hit));
    EXPECT_EQ(hit.area, NavAreaNumbers::OnWater);
    // The same spot as offshore but asked for at height 0, to find the floor under the surface.
    ASSERT_TRUE(nav->samplePosition(glm::vec3(-s + 10, 0, 0), 3, areas.mask({"Dno"}), hit));
    EXPECT_EQ(hit.area, NavAreaNumbers::Dno);
}
