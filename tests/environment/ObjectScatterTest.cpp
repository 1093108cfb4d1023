#include "environment/ObjectScatter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Ground rising from 0 at x = −50 to 20 at x = +50, with a flat shelf at 10 between x = −5 and 5.
TerrainMeshData slope() {
    FloatGrid h(51, 51);
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 51; ++x) {
            const float wx = float(x) * 2 - 50;
            h.at(x, y) = std::fabs(wx) <= 5 ? 0.5f : (wx + 50) / 100;
        }
    return TerrainMesh::GenerateMesh(h, 50, 20);
}

ScatterTemplate rock(float halfWidth = 1, float height = 2) {
    return {"Rock", {-halfWidth, 0, -halfWidth}, {halfWidth, height, halfWidth}, {1, 0, 0, 0}};
}

/// A group of one template, placed anywhere above beachProximity.
ObjectDataVariables group(std::string name, ScatterTemplate t, int count, float beachProximity = -1) {
    ObjectDataVariables g;
    g.groupName = std::move(name);
    g.objectsToSpawn = {std::move(t)};
    g.numberOfObjects = count;
    g.beachProximity = beachProximity;
    return g;
}

ObjectsData one(ObjectDataVariables g) {
    ObjectsData d;
    d.arraysOfObjects = {std::move(g)};
    return d;
}

struct Scene {
    TerrainMeshData terrain = slope();
    ScatterSurface surface;
    engine::Random rng{42};
    Scene() {
        surface.terrain = &terrain;
        surface.radius = 50;
        surface.minHeight = 0;
        surface.maxHeight = 20;
    }
    ScatterRun run(const ObjectsData& d) {
        return ObjectScatter::RandomlyPlaceObjectsOnSurface(d, surface, rng);
    }
};

} // namespace

// The height test reads from the lowest ground the settings allow: measured from the highest, as
// once written, no ground could ever pass it and nothing was placed.
TEST(ObjectScatter, beachProximityKeepsObjectsThatFarAboveTheLowestGround) {
    Scene s;
    ObjectDataVariables g = group("Rocks", rock(0.5f), 40, 6);
    g.spawnOnPivot = true;
    const ScatterRun run = s.run(one(g));
    ASSERT_TRUE(run.error.empty());
    EXPECT_EQ(run.groups, std::vector<std::string>{"Rocks"});
    ASSERT_EQ(run.objects.size(), 40u);
    for (const auto& o : run.objects) {
        EXPECT_GT(o.position.y, 6.0f);
        EXPECT_EQ(o.layer, "StaticShadowCaster");
    }

    g.highestAboveBase = 9;
    for (const auto& o : s.run(one(g)).objects) {
        EXPECT_GT(o.position.y, 6.0f);
        EXPECT_LT(o.position.y, 9.0f);
    }
}

TEST(ObjectScatter, placedObjectsKeepLaterOnesOffUnlessTheyAreSetAside) {
    Scene s;
    ObjectDataVariables g = group("Boulders", rock(4), 30);
    const ScatterRun run = s.run(one(g));
    for (std::size_t i = 0; i < run.objects.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const auto& a = run.objects[j];
            const auto& p = run.objects[i].position;
            EXPECT_FALSE(p.x >= a.boundsMin.x && p.x <= a.boundsMax.x && p.z >= a.boundsMin.z &&
                         p.z <= a.boundsMax.z)
                << i << " stands on " << j;
        }

    // Set aside for the run, they may stand on one another, and still end on the static layer.
    g.spawnOnThatGroup = true;
    g.numberOfObjects = 200;
    const ScatterRun crowd = s.run(one(g));
    EXPECT_EQ(crowd.objects.size(), 200u);
    for (const auto& o : crowd.objects)
        EXPECT_EQ(o.layer, "StaticShadowCaster");
}

TEST(ObjectScatter, flatGroundIsAskedOfTallObjectsOnlyWhenWanted) {
    Scene s;
    // 4 tall: its corners may differ by less than 1.
    ObjectDataVariables g = group("Totems", rock(1.5f, 4), 1000);
    g.spawnOnFlat = true;
    const ScatterRun run = s.run(one(g));
    ASSERT_FALSE(run.objects.empty());
    for (const auto& o : run.objects) {
        float low = INFINITY, high = -INFINITY;
        for (float dx : {-1.5f, 1.5f})
            for (float dz : {-1.5f, 1.5f}) {
                const auto c = TerrainMesh::CastDown(s.terrain, o.position.x + dx, o.position.z + dz);
                const float h = c ? c->point.y : 0;
                low = std::min(low, h);
                high = std::max(high, h);
            }
        EXPECT_LT(high - low, 1.0f);
        // Without spawnOnPivot the object stands on its lowest corner.
        EXPECT_FLOAT_EQ(o.position.y, low);
    }
    g.spawnOnFlat = false;
    EXPECT_GT(s.run(one(g)).objects.size(), run.objects.size());
}

TEST(ObjectScatter, turnsObjectsAsAsked) {
    Scene s;
    ObjectDataVariables g = group("Turned", rock(), 20);
    g.spawnOnThatGroup = true;
    g.orientToSurface = true;
    for (const auto& o : s.run(one(g)).objects) {
        const glm::vec3 up = o.rotation * glm::vec3(0, 1, 0);
        const auto ground = TerrainMesh::CastDown(s.terrain, o.position.x, o.position.z);
        EXPECT_NEAR(glm::dot(up, ground->normal), 1, 1e-4f);
    }
    g.orientToSurface = false;
    g.randomOrientation = true;
    for (const auto& o : s.run(one(g)).objects) {
        const glm::vec3 up = o.rotation * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1, 1e-5f);
    }
}

TEST(ObjectScatter, refusesWhatItCannotScatter) {
    Scene s;
    ObjectDataVariables g = group("Rocks", rock(), 10);

    ObjectsData off = one(g);
    off.updateSceneObjects = false;
    EXPECT_TRUE(s.run(off).objects.empty());
    EXPECT_TRUE(s.run(off).groups.empty());

    ObjectDataVariables none = g;
    none.numberOfObjects = 0;
    ObjectDataVariables empty = g;
    empty.objectsToSpawn.clear();
    ObjectsData skipped;
    skipped.arraysOfObjects = {none, empty};
    EXPECT_TRUE(s.run(skipped).groups.empty());

    ScatterSurface bare = s.surface;
    bare.terrain = nullptr;
    EXPECT_EQ(ObjectScatter::RandomlyPlaceObjectsOnSurface(one(g), bare, s.rng).error,
              "You have no terrain in this scene!");

    // An unfilled entry ends the run where it is drawn; what was placed before stays.
    ObjectDataVariables holes = g;
    holes.objectsToSpawn = {rock(), ScatterTemplate{}};
    holes.numberOfObjects = 50;
    ObjectsData d;
    d.arraysOfObjects = {g, holes};
    const ScatterRun run = s.run(d);
    EXPECT_NE(run.error.find("empty template"), std::string::npos);
    EXPECT_GE(run.objects.size(), 10u);
}

TEST(ObjectScatter, aFootprintCornerOffTheTerrainCountsAsHeightZero) {
    Scene s;
    for (auto& p : s.terrain.positions)
        p.y += 5; // the whole terrain above 0
    ObjectDataVariables g = group("Wide", rock(60, 4), 5);
    g.spawnOnFlat = true;
    g.verticalSpawnOffset = 0.25f;
    g.spawnOnThatGroup = true; // each one covers the whole terrain
    const ScatterRun run = s.run(one(g));
    ASSERT_EQ(run.objects.size(), 5u); // all four corners miss: no variation, so flat enough
    for (const auto& o : run.objects)
        EXPECT_EQ(o.position.y, 0.25f);
}
