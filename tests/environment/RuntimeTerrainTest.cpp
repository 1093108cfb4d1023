// The run-time terrain: the grass patches' ground test and its cache, the creator's decision and
// globals, and the grid that follows the camera in whole steps.
#include "environment/FollowCamera.h"
#include "environment/GrassPatchVisibilitySwitcher.h"
#include "environment/GrassVisibilityGrid.h"
#include "environment/HeightMapTerrainCreator.h"
#include "environment/TerrainGridMesh.h"
#include "environment/VertexFetchChecker.h"

#include "core/MyGameManager.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// Used both as a layer index and, shifted, as the creator's floor mask: 1 << 12.
constexpr int kFloorLayer = 12;

TEST(GrassVisibilityGridTest, CellsReadUntestedUntilSetAndTilesAreMadeOnlyWhereWritten) {
    // The default map of the creator: some 4200 half cells a side.
    GrassVisibilityGrid grid(4204, 4171);
    // An empty optional stands for a cell not tested yet, which keeps it apart from a cell tested
    // with a low result.
    EXPECT_FALSE(grid.get(10, 10));
    EXPECT_EQ(grid.tilesMade(), 0u);
    // 4204 × 4171 is about 17.5 million cells, so even one byte for each, made up front, would
    // take some 17 MB.
    EXPECT_LT(grid.memoryBytes(), 64u * 1024) << "an untouched grid costs only its tile table";
    grid.set(10, 10, 0.6f);
    grid.set(4000, 4000, 0);
    // Lies in the same tile as (10, 10), hence two tiles after three writes; the 7 is cut down to
    // 1.
    grid.set(20, 20, 7);
    EXPECT_EQ(grid.tilesMade(), 2u);
    EXPECT_NEAR(*grid.get(10, 10), 0.6f, 1.0f / 254);
    EXPECT_NEAR(*grid.get(4000, 4000), 0.1f, 1.0f / 254) << "a result of 0 is kept as 0.1";
    EXPECT_FLOAT_EQ(*grid.get(20, 20), 1.0f);
    // Beyond the grid: the edge cell.
    grid.set(4203, 0, 0.5f);
    // Each axis is clamped on its own: x 99999 becomes 4203 and y −5 becomes 0, the cell just
    // written.
    EXPECT_NEAR(*grid.get(99999, -5), 0.5f, 1.0f / 254);
}

// Sets up the ordinary terrain, a recording renderer and a floor layer; each test then adds its
// own splat map and grid. The renderer draws nothing, so the tests read component state and shader
// globals instead of pixels.
class GrassPatches : public ::testing::Test {
protected:
    void SetUp() override {
        MyGameManager::ResetForNewRun();
        h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
        auto physics = std::make_unique<engine::PhysicsWorld>();
        physics->layers().setName(kFloorLayer, "Buildings");
        h->addSystem(std::move(physics));
        // Level 0 would turn the height map terrain off whatever the device can do, so the tests
        // start from the lowest level that allows it.
        MyGameManager::qualityLevel(1);
        // The ordinary terrain: a plane over −8..8 that sets the cache's extent.
        orthodox = h->createObject("Terrain");
        auto plane = std::make_shared<engine::Mesh>();
        plane->setVertices({{-8, 0, -8}, {8, 0, -8}, {8, 0, 8}, {-8, 0, 8}});
        // Both triangles wind so that their normals point up: for the first, (16, 0, 16) × (16, 0,
        // 0) = (0, 256, 0).
        plane->setTriangles({0, 2, 1, 0, 3, 2});
        orthodox->addComponent<engine::MeshFilter>(plane);
        orthodox->addComponent<engine::MeshRenderer>(engine::Material::create("Standard"));
    }
    void TearDown() override { MyGameManager::ResetForNewRun(); }

    /// A 4 × 4 splat map over −8..8 whose green is `mask` except where `set` says otherwise.
    std::shared_ptr<engine::Texture> splat(std::uint8_t mask) {
        // 4 × 4 pixels of four bytes make 64. Only green, the second byte of a pixel, is filled;
        // alpha stays 0, which is why the creator is told not to look for the mask there.
        engine::Image image{4, 4, std::vector<std::uint8_t>(64, 0)};
        for (int i = 0; i < 16; ++i)
            image.rgba[std::size_t(i) * 4 + 1] = mask;
        return std::make_shared<engine::Texture>(std::move(image), "splat");
    }
    static void setGreen(engine::Texture& t, int x, int y, std::uint8_t g) {
        engine::Image image = t.image();
        // Pixel (1, 2) has its green at (2 × 4 + 1) × 4 + 1 = 37.
        image.rgba[(std::size_t(y) * 4 + std::size_t(x)) * 4 + 1] = g;
        t.setImage(std::move(image));
    }

    /// The grid with one patch of 4 × 4 at (0, 0); vertex fetching as given.
    HeightMapTerrainCreator* creator(std::shared_ptr<engine::Texture> splatMap, bool deviceCan) {
        engine::GameObject* grid = h->createObject("Grid");
        // Overwrites what the probe found on the recording backend, which is always a refusal. It
        // has to happen before Init, where the creator decides whether to use the maps.
        grid->addComponent<VertexFetchChecker>()->vertexFetchAllowed = deviceCan;
        auto* c = grid->addComponent<HeightMapTerrainCreator>();
        c->heightMap = engine::Texture::solid({0, 0, 0, 255});
        c->worldNormalMap = engine::Texture::solid({128, 255, 128, 255});
        c->splatMap = std::move(splatMap);
        c->grassMaskInAlpha = false;
        c->heightMapOffset = {0, 0, 0};
        // The 8s match the half width of the ordinary terrain, so a point x falls in splat pixel
        // (x + 8) / 16 × 4, rounded down: −2 gives 1.5 and so pixel 1.
        c->heightMapScale = {8, 10, 8};
        c->orthodoxTerrainRoot = orthodox;
        c->disableVisibilityOfGO = orthodox;
        c->floorLayer = 1u << kFloorLayer;
        // The black height map leaves the ground at 0, well above this water level.
        c->oceanHeight = -5;
        patchObject = h->createObject("Patch", &grid->transform());
        patchObject->addComponent<engine::MeshFilter>(TerrainGridMesh::GrassPatch(4, 1, 0.5f));
        patchObject->addComponent<engine::MeshRenderer>(engine::Material::create("Standard"));
        patch = patchObject->addComponent<GrassPatchVisibilitySwitcher>();
        return c;
    }

    engine::GameObject* floorAt(glm::vec3 at) {
        engine::GameObject* floor = h->createObject("Floor");
        floor->setLayer(kFloorLayer);
        floor->transform().setPosition(at);
        floor->addComponent<engine::BoxCollider>()->setSize({1, 0.2f, 1});
        // No frame runs between placing the floor and testing the grass, so the collider's new
        // position has to be pushed into the physics world by hand.
        h->system<engine::PhysicsWorld>()->syncTransforms();
        return floor;
    }

    engine::testing::Harness h;
    engine::GameObject* orthodox = nullptr;
    engine::GameObject* patchObject = nullptr;
    GrassPatchVisibilitySwitcher* patch = nullptr;
};

TEST_F(GrassPatches, FourGrassyPointsOutOfFiveShowAPatchAndTheCacheKeepsWhatAFloorHid) {
    HeightMapTerrainCreator* c = creator(splat(255), true);
    // The box reaches from 1.5 to 2.5 on x and z, so it covers the patch's corner at (2, 2) and
    // none of the other four points.
    engine::GameObject* floor = floorAt({2, 1, 2});
    c->Init();
    ASSERT_TRUE(c->vertexFetchingAllowed);
    c->UpdateGrassPatchesVisibility();
    EXPECT_TRUE(patch->grassEnabled) << "four bright points in the open sum to 4";
    EXPECT_EQ(patchObject->transform().localPosition().y, 0);
    EXPECT_FLOAT_EQ(patch->PointValue({0, 0, 0}), 1);
    EXPECT_NEAR(patch->PointValue(patch->maxCorner), 0.1f, 0.01f) << "the covered point is kept as 0.1";
    // The floor goes, but the cache is never cleared: the patch still reads what it read.
    h->destroyImmediate(floor);
    // The cache now supplies the covered corner as 0.1, so the sum is 4.1 and the patch stays
    // shown. A fresh test would find the corner open and give 1.
    c->UpdateGrassPatchesVisibility();
    EXPECT_NEAR(patch->PointValue(patch->maxCorner), 0.1f, 0.01f);
    EXPECT_TRUE(patch->grassEnabled);
}

TEST_F(GrassPatches, ThreeGrassyPointsHideAPatchAndADullMaskNeverCastsALine) {
    auto map = splat(255);
    // (−2, −2) lies in pixel (1, 1); (−2, 2) in (1, 2): both dull, one barely.
    setGreen(*map, 1, 1, 0);
    // 51 / 255 = 0.2, so the five points sum to 3 + 0 + 0.2 = 3.2, too little to show the patch.
    setGreen(*map, 1, 2, 51);
    HeightMapTerrainCreator* c = creator(map, true);
    floorAt({-2, 1, 2}); // under the dull point: no line is cast there, so it does not count as 0
    c->Init();
    c->UpdateGrassPatchesVisibility();
    EXPECT_FALSE(patch->grassEnabled);
    EXPECT_EQ(patchObject->transform().localPosition().y, 10000) << "hidden by moving it out of sight";
    // Had a line been cast, the floor would have made this 0, kept as 0.1; reading 0.2 shows that
    // the mask value went in untouched.
    EXPECT_NEAR(patch->PointValue(patch->middleCornerOne), 0.2f, 0.01f);
    EXPECT_NEAR(patch->PointValue(patch->minCorner), 0.1f, 0.01f);
}

TEST_F(GrassPatches, PointsOffTheMapReadItsEdgeInsteadOfMemoryBesideIt) {
    auto map = splat(0);
    // The only bright pixel of the map, so a reading of 1 can come from nowhere else.
    setGreen(*map, 3, 0, 255);
    HeightMapTerrainCreator* c = creator(map, true);
    c->Init();
    // Far to the +x and −z: the map's corner pixel (3, 0), and the grid's corner cell.
    EXPECT_FLOAT_EQ(patch->GroundValue({5000, 0, -5000}), 1);
    // No visibility update has run, so PointValue has to test the ground itself and store the
    // result in the clamped cell.
    EXPECT_FLOAT_EQ(patch->PointValue({5000, 0, -5000}), 1);
    EXPECT_FLOAT_EQ(patch->GroundValue({-5000, 0, 5000}), 0);
}

TEST_F(GrassPatches, TheQualityLevelAndTheDeviceDecideWhetherTheMapsAreUsed) {
    struct Case {
        int quality;
        bool deviceCan;
        bool used;
    };
    // The maps are used only when the level is above 0 and the device can fetch; the first two
    // cases each fail one condition alone.
    for (const Case k : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}, Case{2, true, true}}) {
        SCOPED_TRACE(testing::Message() << "quality " << k.quality << ", device " << k.deviceCan);
        MyGameManager::qualityLevel(k.quality);
        auto* renderer = h->system<engine::Renderer>();
        // The renderer and the ordinary terrain outlive each pass. The global is removed so that
        // one left by an earlier case cannot pass for a new one, and the mesh renderer is set to
        // the opposite of what is expected, so that Init has to change it.
        renderer->globals().remove("_HeightMap");
        auto* orthodoxRenderer = orthodox->getComponent<engine::MeshRenderer>();
        orthodoxRenderer->setEnabled(!k.used);
        HeightMapTerrainCreator* c = creator(splat(255), k.deviceCan);
        c->Init();
        EXPECT_EQ(c->vertexFetchingAllowed, k.used);
        EXPECT_EQ(renderer->globals().has("_HeightMap"), k.used) << "the maps are published only when used";
        EXPECT_EQ(orthodoxRenderer->enabled(), !k.used) << "the ordinary mesh stands in otherwise";
        EXPECT_EQ(patchObject->activeSelf(), k.used);
        // Published in all four cases, unlike the height map.
        EXPECT_TRUE(renderer->globals().has("_TerrainSlopeLocal"));
        h->destroyImmediate(&c->gameObject());
    }
}

TEST_F(GrassPatches, TheGridFollowsTheCameraInWholeStepsAndOnlyHorizontalStepsRetestTheGrass) {
    engine::GameObject* cam = h->createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    cam->transform().setPosition({3, 5, 3});
    HeightMapTerrainCreator* c = creator(splat(255), true);
    auto* follow = c->gameObject().addComponent<FollowCamera>();
    follow->itIsOcean = false;
    follow->fixedVerticalPos = false;
    follow->updateXframe = 0; // behaves as 2
    // The follower acts on every second frame, so three frames cover its start and at least one
    // move. Nothing here calls Init by hand.
    h.frames(3);
    ASSERT_TRUE(c->vertexFetchingAllowed) << "the follower's start initialised the creator";
    const glm::vec3 start = c->transform().position();
    // The −2 is half of a minStep of 4, with the floor giving 0.
    EXPECT_FLOAT_EQ(start.x, -2) << "floor(3 / 20) × 20 − minStep / 2";

    // 555 is neither the 0 of a shown patch nor the 10000 of a hidden one, so any test of the
    // grass would overwrite it.
    patchObject->transform().setLocalPosition({0, 555, 0}); // a mark the next test would clear
    cam->transform().setPosition({3, 40, 3});
    h.frames(4);
    EXPECT_GT(c->transform().position().y, start.y) << "a vertical step moves the grid";
    EXPECT_EQ(patchObject->transform().localPosition().y, 555) << "but does not test the grass";

    cam->transform().setPosition({30, 40, 3});
    h.frames(4);
    // floor(30 / 20) × 20 − 2 = 18.
    EXPECT_FLOAT_EQ(c->transform().position().x, 18);
    EXPECT_NE(patchObject->transform().localPosition().y, 555) << "a horizontal step tests it";
}

// Spacings are 2.5, 5 and 10. The first grid is 8 × 2.5 = 20 wide, exactly the hole of 4 quads of
// 5 in the next ring, and the same holds one ring further out.
TEST(TerrainGridMeshTest, RingsMeetWithoutGapsAndEachRingDoublesTheSpacing) {
    const auto mesh = TerrainGridMesh::Rings(2.5f, 8, 3);
    ASSERT_NE(mesh, nullptr);
    // 8 × 8 quads, then two rings of 8² − 4² quads.
    EXPECT_EQ(mesh->indices().size(), std::size_t(64 + 48 + 48) * 6);
    float reach = 0;
    int morphs = 0;
    for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
        reach = std::max(reach, mesh->vertices()[i].x);
        const glm::vec4 m = mesh->colors()[i];
        // The vertex colour carries the stitching: alpha marks a vertex to be morphed, and x or y
        // holds the shift along x or z. Vertices with alpha 0 stay where they are.
        if (m.a == 0) continue;
        ++morphs;
        // A stitched vertex lies halfway between two vertices of the coarser ring.
        const glm::vec3 p = mesh->vertices()[i];
        const float step = 2 * std::max(m.x, m.y);
        const float along = m.x > 0 ? p.x : p.z;
        // With a step of 5, a vertex at 7.5 gives (7.5 + 2.5) mod 5 = 0, while one at 5, already
        // on the coarser ring, would give 2.5. Multiples of 2.5 are exact in binary, so fmod does
        // not come out just below the step.
        EXPECT_NEAR(std::fmod(std::abs(along) + step / 2, step), 0, 1e-3f);
    }
    EXPECT_FLOAT_EQ(reach, 4 * 10.0f) << "the outer ring's spacing is four times the first";
    // A side of 8 quads has vertices 0 to 8, of which 1, 3, 5 and 7 have no partner on the coarser
    // ring.
    EXPECT_EQ(morphs, 2 * 4 * 4) << "two stitched edges, each of 4 sides with 4 odd vertices";
}

} // namespace
