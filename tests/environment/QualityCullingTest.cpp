// What the quality level makes of the camera: the view distance, the per-layer cull distances of
// the main camera and of other cameras, the underwater set, and the vertex-fetching probe.
#include "environment/CameraClipLayer.h"
#include "environment/CameraCulling.h"
#include "environment/VertexFetchChecker.h"

#include "core/MyGameManager.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

#include "support/RecordingGraphics.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kResources = 10, kStaticBig = 11, kBuildings = 12, kNpc = 13, kOther = 20;

// Runs the island's main camera and other cameras against a physics world that has named layers
// but no bodies. The quality level lives in MyGameManager's static state, which outlasts a test,
// so it is reset on both sides of each one.
class QualityCulling : public ::testing::Test {
protected:
    void SetUp() override {
        MyGameManager::ResetForNewRun();
        auto physics = std::make_unique<engine::PhysicsWorld>();
        // A reference into the world that the pointer owns; moving the pointer into the harness
        // below hands over ownership and leaves the world where it is.
        engine::PhysicsLayers& layers = physics->layers();
        layers.setName(kResources, "Resources");
        layers.setName(kStaticBig, "StaticBig");
        layers.setName(kBuildings, "Buildings");
        layers.setName(kNpc, "NPC");
        h->addSystem(std::move(physics));
    }
    void TearDown() override { MyGameManager::ResetForNewRun(); }

    /// The island's camera rig at a stored quality level, after its first frame.
    engine::Camera* islandCamera(int level) {
        // Stored before the rig exists, so that the components find the level when their first
        // frame runs.
        MyGameManager::qualityLevel(level);
        engine::GameObject* rig = h->createObject("CameraRig");
        engine::GameObject* o = h->createObject("MainCamera", &rig->transform());
        o->setTag("MainCamera");
        auto* camera = o->addComponent<engine::Camera>();
        // This layer is in no list, so the value must survive every update of the distances.
        camera->layerCullDistances[kOther] = 42;
        clip = rig->addComponent<CameraClipLayer>();
        // The list is built from the layer names given in SetUp and has to be in place before the
        // step that applies it.
        clip->list = CameraClipLayer::ListFor(h->system<engine::PhysicsWorld>()->layers());
        h.step();
        return camera;
    }

    // Declared first and so destroyed last: the recording graphics go while the harness and its
    // objects still exist.
    engine::testing::Harness h;
    RecordingGraphics graphics;
    CameraClipLayer* clip = nullptr;
};

TEST_F(QualityCulling, TheLevelSetsTheViewDistanceTheStormAndEachLayersCullDistance) {
    struct Case {
        int level;
        float storm, view, resources, buildings;
    };
    // The expected distances grow from 500 with the view distance. At level 1 the view gains 300:
    // resources take three quarters of it, 500 + 0.75 × 300 = 725, and buildings half, 500 + 0.5 ×
    // 300 = 650. At level 2 the gain is 800, which gives 1100 and 900.
    for (const Case& c :
         {Case{0, 0.75f, 500, 500, 500}, Case{1, 0.9f, 800, 725, 650}, Case{2, 1.0f, 1300, 1100, 900}}) {
        SCOPED_TRACE(c.level);
        engine::Camera* camera = islandCamera(c.level);
        EXPECT_EQ(MyGameManager::cameraDistance(), int(c.view));
        EXPECT_FLOAT_EQ(graphics.globals["_Storm"], c.storm);
        EXPECT_FLOAT_EQ(graphics.fogEnd, 1000);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kResources], c.resources);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kStaticBig], c.view);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kBuildings], c.buildings);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kNpc], c.view);
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kOther], 42) << "a layer not listed keeps its distance";
        EXPECT_TRUE(camera->layerCullSpherical);
        // The next pass builds a rig of its own; without this, two clip layers would be alive at
        // once.
        h->destroyImmediate(&clip->gameObject());
    }
}

// The underwater set keeps far less of the view beyond 500: at 1300, resources get 500 + 0.1 × 800
// = 580 and NPCs 500 + 0.2 × 800 = 660. No frame is stepped between the calls, so each switch has
// to write the camera's distances itself.
TEST_F(QualityCulling, UnderWaterTheCameraDrawsLessAtOnceAndBackOnTheSurface) {
    engine::Camera* camera = islandCamera(2);
    ASSERT_EQ(CameraClipLayer::Current(), clip);
    clip->UnderwaterClipLayer();
    EXPECT_FLOAT_EQ(camera->layerCullDistances[kResources], 580);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[kNpc], 660);
    clip->DefaultClipLayer();
    EXPECT_FLOAT_EQ(camera->layerCullDistances[kResources], 1100);
    // A new quality level chosen while under water keeps the underwater set.
    clip->UnderwaterClipLayer();
    MyGameManager::qualityLevel(1);
    clip->UpdateCullDistances(float(MyGameManager::cameraDistance()));
    // 500 + 0.2 × 300 = 560; the default set would give the full 800 here.
    EXPECT_FLOAT_EQ(camera->layerCullDistances[kNpc], 560);
}

TEST_F(QualityCulling, ListsThatNameNoLayerOrLackDistancesAreSkipped) {
    engine::Camera* camera = islandCamera(2);
    // One index below the camera's array and one just past its end: both must be passed over
    // without a write, while the valid entries before them still apply.
    clip->list.push_back({-1, "Broken", 1});
    clip->list.push_back({engine::Camera::kLayerCount, "Beyond", 1});
    clip->UpdateCullDistances(1300);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[kNpc], 1300);

    // Another camera's list: an unknown name and a layer with no distance change nothing.
    engine::GameObject* o = h->createObject("Shot");
    auto* other = o->addComponent<engine::Camera>();
    auto* culling = o->addComponent<CameraCulling>();
    // Names and distances pair up by index, and an unknown name still uses up its place. NPC
    // therefore gets 200, which level 2 raises to 300; had it slid into the first place it would
    // read 150. Buildings has no third distance to take.
    culling->drawLayers = {"NoSuchLayer", "NPC", "Buildings"};
    culling->drawDistances = {100, 200};
    h.step();
    EXPECT_FLOAT_EQ(other->layerCullDistances[kNpc], 300);
    EXPECT_FLOAT_EQ(other->layerCullDistances[kBuildings], 0) << "no distance: drawn to the far clip";
}

TEST_F(QualityCulling, AnotherCamerasLayerDistancesGrowWithTheLevel) {
    // The factors are 1, 1.25 and 1.5 for levels 0 to 2. The first element spells out std::pair
    // because the type of the list cannot be deduced from bare braces.
    for (const auto& [level, expected] : {std::pair{0, 200.0f}, {1, 250.0f}, {2, 300.0f}}) {
        MyGameManager::qualityLevel(level);
        engine::GameObject* o = h->createObject("Shot");
        auto* camera = o->addComponent<engine::Camera>();
        auto* culling = o->addComponent<CameraCulling>();
        culling->drawLayers = {"NPC"};
        culling->drawDistances = {200};
        h.step();
        EXPECT_FLOAT_EQ(camera->layerCullDistances[kNpc], expected) << level;
    }
}

TEST(VertexFetchCheckerTest, ColoursMatchWithinTheReadBacksRounding) {
    // A read-back channel moves in steps of 1/255, about 0.004, so being one step off must still
    // match, while 0.8 for 1 below must not.
    EXPECT_TRUE(VertexFetchChecker::Matches({254 / 255.0f, 0, 1 / 255.0f, 1}, {1, 0, 0, 1}));
    EXPECT_FALSE(VertexFetchChecker::Matches({0, 0, 0, 1}, {1, 0, 0, 1}));
    EXPECT_FALSE(VertexFetchChecker::Matches({0.8f, 0, 0, 1}, {1, 0, 0, 1}));
}

TEST(VertexFetchCheckerTest, WithoutADeviceThatDrawsVertexFetchingStaysOff) {
    engine::testing::Harness h;
    auto* checker = h->createObject("Terrain")->addComponent<VertexFetchChecker>();
    EXPECT_FALSE(checker->vertexFetchAllowed) << "no renderer";
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
    // The probe has given its answer by the time addComponent returns, with no frame stepped, so a
    // second checker is made now that a renderer exists.
    checker = h->createObject("Terrain")->addComponent<VertexFetchChecker>();
    EXPECT_FALSE(checker->vertexFetchAllowed) << "a renderer that draws nothing reads back black";
}

TEST(VertexFetchCheckerTest, InARealWindowTheProbeReadsItsMapInTheVertexProgram) {
    std::string whyNot;
    // Opened before the GL backend is made, as GL calls need a context, and declared before the
    // harness so that it outlives the renderer.
    auto window = test_support::openTestWindow(64, 64, whyNot);
    if (!window) GTEST_SKIP() << whyNot;
    engine::testing::Harness h;
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>()));
    auto* checker = h->createObject("Terrain")->addComponent<VertexFetchChecker>();
    EXPECT_TRUE(checker->vertexFetchAllowed);
    EXPECT_NEAR(checker->pixelColor.r, 1, 0.01f);
    EXPECT_NEAR(checker->pixelColor.g, 0, 0.01f);
}

} // namespace
