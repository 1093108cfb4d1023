// The island producer in play: eroding at once or a slice a frame gives the same island, and
// once eroded its maps are baked and the grass is spawned over it.
#include "environment/DynamicGrassSpawner.h"
#include "environment/HeightMapTerrainCreator.h"
#include "environment/TerrainMeshProducer.h"
#include "environment/VertexFetchChecker.h"

#include "core/MyGameManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so the renderer and physics world added in SetUp
// are not shared between tests. TearDown runs before the fixture's members are destroyed, so the
// manager is reset while the harness still exists.
class Producer : public ::testing::Test {
protected:
    void SetUp() override {
        MyGameManager::ResetForNewRun();
        h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
    }
    void TearDown() override { MyGameManager::ResetForNewRun(); }

    // Both modes get identical settings, which is what lets their height maps be compared value by
    // value. With 3000 iterations at 1000 a frame, the animated one needs three slices. The fields
    // are filled after addComponent, so this must be called before the first step.
    TerrainMeshProducer* producer(bool animated) {
        engine::GameObject* o = h->createObject(animated ? "Animated" : "AtOnce");
        auto* p = o->addComponent<TerrainMeshProducer>();
        p->resolution = 48;
        p->meshScale = 100;
        p->meshElevationScale = 20;
        p->numErosionIterations = 3000;
        p->iterationsPerFrame = 1000;
        p->animateErosion = animated;
        p->terrainTextureProducerSettings.layers = {{{1, 1, 1, 1}, 0, 0, 0.02f, 0}, {{1, 1, 1, 1}, 0.1f, 0, 0.04f, 1}};
        return p;
    }

    engine::testing::Harness h;
};

TEST_F(Producer, ErodingASliceAFrameMakesTheSameIslandAsErodingAtOnce) {
    TerrainMeshProducer* atOnce = producer(false);
    TerrainMeshProducer* animated = producer(true);
    h.step();
    EXPECT_TRUE(atOnce->erosionFinished);
    EXPECT_FALSE(animated->erosionFinished);
    EXPECT_EQ(animated->numAnimatedErosionIterations(), 1000);
    // This raw pointer does not keep the mesh alive. The later sums see new heights because the
    // producer is expected to refill this same mesh object, not to swap in another.
    const auto* mesh = animated->meshFilter->sharedMesh().get();
    // The summed heights serve as a cheap fingerprint: two different sums prove that the vertices
    // changed. Adding in double keeps float rounding from swallowing small differences.
    auto total = [&] {
        double sum = 0;
        for (const glm::vec3& v : mesh->vertices())
            sum += v.y;
        return sum;
    };
    const double firstSlice = total();
    // At a slice a frame the budget of 3000 is spent after two of these three frames; the third
    // shows that the count stops there.
    h.frames(3);
    EXPECT_EQ(animated->numAnimatedErosionIterations(), 3000);
    EXPECT_NE(total(), firstSlice) << "the mesh is rebuilt after each slice";
    h.step();
    EXPECT_TRUE(animated->erosionFinished);
    // Floats are compared exactly, without tolerance, so slicing must not alter the order or the
    // outcome of a single iteration.
    EXPECT_EQ(animated->heightMap.values, atOnce->heightMap.values);
    EXPECT_TRUE(animated->terrainTexturesBaked);
    EXPECT_EQ(animated->meshFilter->gameObject().name(), "Mesh Holder");
    EXPECT_TRUE(animated->meshCollider);
}

TEST_F(Producer, TheBakedMapsGoToTheGrassSpawnedOverTheTerrain) {
    MyGameManager::qualityLevel(1);
    TerrainMeshProducer* p = producer(false);
    auto* spawner = p->gameObject().addComponent<DynamicGrassSpawner>();
    spawner->grassTemplate = [](engine::Engine& e) {
        engine::GameObject* grass = e.createObject("Grass");
        grass->addComponent<VertexFetchChecker>()->vertexFetchAllowed = true;
        grass->addComponent<HeightMapTerrainCreator>();
        return grass;
    };
    h.frames(2);
    ASSERT_TRUE(p->terrainTexturesBaked);
    EXPECT_EQ(p->heightMapTexture->width(), 48);
    EXPECT_EQ(p->heightMapTexture->filter(), engine::TextureFilter::Point);
    engine::GameObject* grass = DynamicGrassSpawner::newGrassInstance();
    ASSERT_NE(grass, nullptr);
    auto* creator = grass->getComponent<HeightMapTerrainCreator>();
    // These compare the handles, not the pixels: the creator must hold the very textures the
    // producer baked.
    EXPECT_EQ(creator->heightMap, p->heightMapTexture);
    EXPECT_EQ(creator->splatMap, p->splatMapTexture);
    EXPECT_EQ(creator->worldNormalMap, p->normalMapTexture);
    EXPECT_EQ(creator->orthodoxTerrainRoot.get(), &p->gameObject());
    EXPECT_TRUE(creator->vertexFetchingAllowed);
    // A meshScale of 100 is a half-width, so the terrain runs from -100 to 100 and its extent is
    // about 100; 99 leaves room for rounding.
    EXPECT_GT(creator->wholeWorldBounds.extents.x, 99) << "the cache spans the produced terrain";
}

} // namespace
