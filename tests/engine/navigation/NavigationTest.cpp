/*
 * Bakes small navigation meshes in memory and checks path queries, position sampling, agents and
 * obstacles on them. NavScene owns a harness whose engine runs the Navigation system; tests ask
 * that system directly, or add agents and step frames until they arrive. Area masks decide which
 * ground a query or an agent may use. Expected lengths and positions follow from the simple
 * geometry of a square, a lake and a wall.
 */
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// An area number, not a mask: in an area mask it stands for the bit 1 << kWater.
constexpr int kWater = 1;

// A 40 × 40 square of ground centred on the origin; optionally a lake across x in [-3, 3]
// reaching from the south edge to z = 10, which leaves a dry way round in the north.
struct NavScene {
    engine::testing::Harness harness;
    Navigation* nav;

    explicit NavScene(bool lake) {
        auto n = std::make_unique<Navigation>();
        nav = n.get();
        // The engine owns the system from here on. nav stays usable because the harness lives as
        // long as the scene.
        harness->addSystem(std::move(n));
        NavMeshAreas areas;
        areas.set(kWater, "Water", 1);
        NavMeshBuildInput input;
        // Two triangles cover the square, with their corners ordered so that both normals point up
        // (+y). The final 0 is the area given to the ground.
        input.meshes.push_back(
            {{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2}, 0});
        // A volume is a box given by two opposite corners and the area it assigns. Its height runs
        // from -1 to 1 so that the ground at y = 0 lies inside.
        if (lake) input.volumes.push_back({{-3, -1, -20}, {3, 1, 10}, kWater});
        // A fenced-off corner with no walkable ground.
        input.volumes.push_back({{14, -1, -20}, {20, 1, -14}, NavMeshAreaVolume::kNotWalkable});
        std::string error;
        auto mesh = NavMesh::build({}, input, areas, error);
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // failed bake is recorded here and the test carries on.
        EXPECT_TRUE(mesh) << error;
        nav->setNavMesh(std::move(mesh));
    }
    NavMeshAgent* agent(const std::string& name, const glm::vec3& at, std::uint32_t mask) {
        GameObject* o = harness->createObject(name);
        o->transform().setPosition(at);
        auto* a = o->addComponent<NavMeshAgent>();
        a->areaMask = mask;
        a->warp(at);
        return a;
    }
    // Steps frames until every agent has arrived (no distance left); false after the limit.
    bool walk(std::initializer_list<NavMeshAgent*> agents, const std::function<void()>& eachFrame = {}) {
        // eachFrame runs inside the condition, so it sees the agents each time arrival is checked.
        // An agent without a path counts as arrived, so tests assert that setDestination succeeded
        // before they walk.
        return harness.runUntil(
            [&] {
                if (eachFrame) eachFrame();
                for (NavMeshAgent* a : agents)
                    if (a->hasPath() && a->remainingDistance() > a->stoppingDistance + 0.01f) return false;
                return true;
            },
            3000);
    }
};

bool inLake(const glm::vec3& p) {
    // The bounds are strict, so walking along the shore at x = 3 or z = 10 is not counted as
    // getting wet.
    return p.x > -3 && p.x < 3 && p.z < 10;
}

TEST(NavigationTest, AreaMasksDecideWhoCrossesTheWater) {
    NavScene s(true);
    const std::uint32_t walk = 1u << NavMeshAreas::kWalkable;
    // The swimmer's mask adds the water bit to the walker's, so both use the same dry ground and
    // only the lake sets them apart.
    const std::uint32_t swim = walk | s.nav->areas().mask({"Water"});
    ASSERT_EQ(s.nav->areas().areaFromName("Water"), kWater);

    NavMeshPath dry, wet;
    ASSERT_TRUE(s.nav->calculatePath({-10, 0, 0}, {10, 0, 0}, walk, dry));
    ASSERT_TRUE(s.nav->calculatePath({-10, 0, 0}, {10, 0, 0}, swim, wet));
    EXPECT_EQ(dry.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(wet.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(wet.length(), 20, 0.1f);
    // The shortest dry way touches the corners (-3, 10) and (3, 10): 2 * sqrt(7 * 7 + 10 * 10) + 6
    // is about 30.4, against 20 straight across.
    EXPECT_GT(dry.length(), 30); // round the north end of the lake
    // Between the two shores a corner must have z of at least 9.9. Elsewhere the bound becomes
    // -99, which any point on this ground passes.
    for (const glm::vec3& c : dry.corners)
        EXPECT_GE(c.z, 9.9f * (std::abs(c.x) < 3 ? 1 : -10));

    NavMeshAgent* walker = s.agent("walker", {-10, 0, 0}, walk);
    NavMeshAgent* swimmer = s.agent("swimmer", {-10, 0, 0}, swim);
    ASSERT_TRUE(walker->setDestination({10, 0, 0}));
    ASSERT_TRUE(swimmer->setDestination({10, 0, 0}));
    bool walkerGotWet = false, swimmerSwam = false;
    ASSERT_TRUE(s.walk({walker, swimmer}, [&] {
        walkerGotWet = walkerGotWet || inLake(walker->transform().position());
        swimmerSwam = swimmerSwam || inLake(swimmer->transform().position());
    }));
    EXPECT_FALSE(walkerGotWet);
    EXPECT_TRUE(swimmerSwam);
    // walk() returns as soon as little distance is left; these frames let both agents come to rest
    // before the speed is compared with exactly 0.
    s.harness.frames(5);
    for (NavMeshAgent* a : {walker, swimmer}) {
        EXPECT_NEAR(a->transform().position().x, 10, 0.05f);
        EXPECT_NEAR(a->transform().position().z, 0, 0.05f);
        EXPECT_EQ(glm::length(a->velocity()), 0); // arrived and standing
    }
    // A walker sent into the lake is taken to the nearest dry point, on the shore.
    NavMeshPath toLake;
    // The target lies 2 units inside the lake. The query still succeeds, and the path ends at the
    // west shore, x = -3.
    ASSERT_TRUE(s.nav->calculatePath({-10, 0, 0}, {-1, 0, 0}, walk, toLake));
    EXPECT_NEAR(toLake.corners.back().x, -3, 0.3f);
}

TEST(NavigationTest, SamplePositionHonoursTheRadiusAndTheMask) {
    NavScene s(true);
    const std::uint32_t walk = 1u << NavMeshAreas::kWalkable;
    struct Case {
        const char* what;
        glm::vec3 point;
        float radius;
        std::uint32_t mask;
        bool found;
        int area;
    };
    // The bare ground's corner is about 2.12 from (-21.5, -21.5). Radius 2.5 still misses because
    // the baked mesh is drawn in from the edge by the agent's radius. The lake's centre is 3 from
    // either shore, so radius 2 finds nothing without the water bit, and (17, -17) is likewise 3
    // from the open ground.
    const Case cases[] = {
        {"on the ground", {-10, 0, 0}, 1, walk, true, 0},
        {"above, out of reach", {-10, 1.5f, 0}, 1, walk, false, -1},
        {"above, in reach", {-10, 1.5f, 0}, 2, walk, true, 0},
        // Off the south-west corner: inside Detour's search box, but beyond the sphere.
        {"corner inside the box only", {-21.5f, 0, -21.5f}, 2.5f, walk, false, -1},
        {"corner inside the sphere", {-21.5f, 0, -21.5f}, 4, walk, true, 0},
        {"lake centre, walkers only", {0, 0, 0}, 2, walk, false, -1},
        {"lake centre, water allowed", {0, 0, 0}, 2, NavMeshAreas::kAllAreas, true, kWater},
        {"bad radius", {-10, 0, 0}, -1, walk, false, -1},
        {"fenced-off corner", {17, 0, -17}, 2, NavMeshAreas::kAllAreas, false, -1},
        {"beside the fence", {17, 0, -12}, 3, NavMeshAreas::kAllAreas, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        EXPECT_EQ(s.nav->samplePosition(c.point, c.radius, c.mask, hit), c.found);
        // The result is filled in on a miss as well: hit is false and area is -1.
        EXPECT_EQ(hit.hit, c.found);
        EXPECT_EQ(hit.area, c.area);
        if (c.found) {
            EXPECT_LE(hit.distance, c.radius);
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
        }
    }
}

TEST(NavigationTest, AnObstacleSwitchedOnForcesADetour) {
    NavScene s(false);
    GameObject* wall = s.harness->createObject("wall");
    // Switched off before the obstacle is added, so the mesh is still whole when the agent plans
    // its first route.
    wall->setActive(false);
    auto* obstacle = wall->addComponent<NavMeshObstacle>();
    // Around the origin this covers x from -1 to 1 and z from -15 to 15, leaving a gap of 5 units
    // to the ground's edge at either end.
    obstacle->setSize({2, 4, 30});

    NavMeshAgent* a = s.agent("walker", {-10, 0, 0}, NavMeshAreas::kAllAreas);
    ASSERT_TRUE(a->setDestination({10, 0, 0}));
    // Start and end only: a straight line.
    EXPECT_EQ(a->corners().size(), 2u);
    s.harness.frames(60); // a second of walking: about 3 units
    // The wall must rise while the agent is still west of it, or the detour would not be tested.
    ASSERT_LT(a->transform().position().x, -4);

    // The agent already has a route through this spot and is given no new destination, so it has
    // to replan by itself.
    wall->setActive(true);
    EXPECT_TRUE(obstacle->carving());
    bool crossedWall = false;
    ASSERT_TRUE(s.walk({a}, [&] {
        glm::vec3 p = a->transform().position();
        crossedWall = crossedWall || (std::abs(p.x) < 1 && std::abs(p.z) < 15);
    }));
    EXPECT_FALSE(crossedWall);
    EXPECT_NEAR(a->transform().position().x, 10, 0.05f);

    NavMeshPath path;
    ASSERT_TRUE(s.nav->calculatePath({-10, 0, 0}, {10, 0, 0}, NavMeshAreas::kAllAreas, path));
    // Round one end of the wall the way is at least 2 * sqrt(9 * 9 + 15 * 15) + 2, about 37,
    // against 20 straight across.
    EXPECT_GT(path.length(), 35);
    wall->setActive(false);
    // One frame passes before the next query, so that Navigation can put back the ground the wall
    // had cut out.
    s.harness.step();
    ASSERT_TRUE(s.nav->calculatePath({-10, 0, 0}, {10, 0, 0}, NavMeshAreas::kAllAreas, path));
    EXPECT_NEAR(path.length(), 20, 0.1f);
}

TEST(NavigationTest, AgentControlsStopResumeWarpAndReattach) {
    NavScene s(false);
    NavMeshAgent* a = s.agent("walker", {-10, 0, 0}, NavMeshAreas::kAllAreas);
    a->stoppingDistance = 2;
    a->speed = 4;
    ASSERT_TRUE(a->setDestination({10, 0, 0}));
    EXPECT_FALSE(a->pathPending());
    // The remaining distance runs to the destination itself. The stopping distance of 2 is not
    // taken off, which is why arrival below reads 2 and x ends at 8.
    EXPECT_NEAR(a->remainingDistance(), 20, 0.05f);

    s.harness.frames(30);
    float x = a->transform().position().x;
    a->stop();
    s.harness.frames(30);
    EXPECT_LT(a->transform().position().x - x, 1.5f); // brakes, then stands
    float stoppedX = a->transform().position().x;
    s.harness.frames(10);
    // Exact equality is meant: a stopped agent must not creep.
    EXPECT_EQ(a->transform().position().x, stoppedX);
    a->resume();
    ASSERT_TRUE(s.walk({a}));
    EXPECT_NEAR(a->remainingDistance(), 2, 0.05f);
    EXPECT_NEAR(a->transform().position().x, 8, 0.05f);
    // Facing follows the walk (toward +x).
    EXPECT_GT(a->transform().forward().x, 0.99f);

    // Off the mesh a warp fails and the agent is detached; a good warp re-attaches.
    EXPECT_FALSE(a->warp({100, 0, 100}));
    EXPECT_FALSE(a->isOnNavMesh());
    // A detached agent refuses destinations until it is back on the mesh.
    EXPECT_FALSE(a->setDestination({0, 0, 0}));
    EXPECT_TRUE(a->warp({5, 0.3f, 5}));
    EXPECT_NEAR(a->transform().position().y, 0, 0.3f);
    EXPECT_TRUE(a->isOnNavMesh());
    // Disabling drops the path; enabling again attaches where the object now stands.
    ASSERT_TRUE(a->setDestination({-5, 0, -5}));
    a->setEnabled(false);
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().setPosition({-8, 0, 8});
    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    NavMeshPath path;
    // Plans first and hands the finished path over with setPath, the other way to set an agent
    // walking besides setDestination.
    ASSERT_TRUE(a->calculatePath({-8, 0, -8}, path));
    EXPECT_TRUE(a->setPath(path));
    ASSERT_TRUE(s.walk({a}));
    EXPECT_NEAR(a->transform().position().z, -6, 0.05f); // stopping distance 2 short of -8
    a->resetPath();
    EXPECT_FALSE(a->hasPath());
    // Without a path the distance reads 0, so callers need hasPath() to tell "arrived" from "going
    // nowhere".
    EXPECT_EQ(a->remainingDistance(), 0);
}

TEST(NavigationTest, BadBakeInputIsRefused) {
    std::string error;
    NavMeshAreas areas;
    NavMeshBuildInput none;
    EXPECT_FALSE(NavMesh::build({}, none, areas, error));
    EXPECT_FALSE(error.empty());
    NavMeshBuildInput badIndex;
    // Index 5 points past the three vertices, so the build has to refuse the mesh before reading
    // from it.
    badIndex.meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5}, 0});
    EXPECT_FALSE(NavMesh::build({}, badIndex, areas, error));
    NavMeshBuildInput badArea;
    // The mesh itself is sound here; the area number 40 is what gets it refused.
    badArea.meshes.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, 40});
    EXPECT_FALSE(NavMesh::build({}, badArea, areas, error));
}

} // namespace
