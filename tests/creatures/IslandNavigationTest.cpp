#include "world/IslandNavigation.h"
#include "world/IslandDescription.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

// Island 0's baked description makes a mesh with land for walkers and the sea's surface, depth
// and floor for the swimmers, divers and bottom walkers, and no sea surface inland.
TEST(IslandNavigation, islandZeroGetsItsAreas) {
    engine::testing::Harness h;
    auto text = h->assets().text("islands/Island_0.scene");
    if (!text) GTEST_SKIP() << "the islands are not baked in this build";
    std::string error;
    const auto d = IslandDescription::Parse(*text, error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->navAreas.size(), 4u);
    ASSERT_EQ(d->navPlanes.size(), 2u);
    auto bytes = h->assets().text("islands/" + d->heightsFile);
    ASSERT_TRUE(bytes);
    const auto heights = d->ReadHeights(*bytes);
    ASSERT_TRUE(heights);
    const auto mesh = IslandNavigation::Build(*d, *heights, error);
    ASSERT_TRUE(mesh) << error;
    const engine::NavMeshAreas& areas = mesh->areas();
    engine::NavMeshHit hit;
    ASSERT_TRUE(mesh->samplePosition(d->enterPoint, 5, 1u << engine::NavMeshAreas::kWalkable, hit));
    const glm::vec3 offshore(-d->meshScale + 10, d->seaLevel, 0);
    for (const char* area : {"OnWater", "Water", "Dno"})
        EXPECT_TRUE(mesh->samplePosition(offshore, 20, areas.mask({area}), hit)) << area;
    EXPECT_FALSE(mesh->samplePosition(d->enterPoint, 5, areas.mask({"OnWater"}), hit))
        << "the sea's surface does not reach under the land";
}
