// The small effect components: the ribbon trail, the light and colour feeds, the shine sweep and
// the components that turn objects.
#include "environment/CameraFacingBillboard.h"
#include "environment/GradientEffect.h"
#include "environment/InstancedLight.h"
#include "environment/MeshTrail.h"
#include "environment/RotateOverTime.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The harness is declared first because object is created through it during member initialisation.
// The constructor sets height and time before its one step, after which the trail has its mesh;
// mesh() dereferences that pointer and must not be called once the object is destroyed.
struct Trail {
    engine::testing::Harness h;
    engine::GameObject* object = h->createObject("Arrow");
    MeshTrail* trail = nullptr;
    Trail() {
        object->addComponent<engine::MeshFilter>();
        trail = object->addComponent<MeshTrail>();
        trail->height = 0.2f;
        trail->time = 1;
        h.step();
    }
    const engine::Mesh& mesh() const { return *trail->mesh; }
};

TEST(MeshTrailTest, AStillTrailKeepsOneSectionUntilItExpiresAndDrawsNothing) {
    Trail t;
    ASSERT_TRUE(t.trail->mesh);
    EXPECT_EQ(t.object->getComponent<engine::MeshFilter>()->sharedMesh(), t.trail->mesh);
    t.h.frames(10);
    EXPECT_EQ(t.trail->sections.size(), 1u);
    EXPECT_EQ(t.mesh().vertexCount(), 0u) << "one section draws nothing";
    // The lifetime is 1 second, so 1.1 seconds is enough to outlast the section laid at the start.
    t.h.runScaledSeconds(1.1);
    // The old one expired and a new one was laid where the object stands.
    ASSERT_EQ(t.trail->sections.size(), 1u);
    // The first section was laid at the very beginning, so a stamp above 1 can belong only to its
    // replacement.
    EXPECT_GT(t.trail->sections.front().time, 1.0f);
}

TEST(MeshTrailTest, AMovingTrailLaysSectionsAtItsSpacingAndBuildsARibbon) {
    Trail t;
    // One move of 0.06 is too short for a new section, but two, 0.12, are enough. Ten moves
    // therefore add five sections to the one laid at the start.
    for (int i = 1; i <= 10; ++i) {
        t.object->transform().setPosition({0.06f * float(i), 0, 0});
        t.h.step();
    }
    // Every second frame is far enough from the newest section.
    EXPECT_EQ(t.trail->sections.size(), 6u);
    const std::size_t n = t.trail->sections.size();
    // Each section gives a lower and an upper vertex, and each gap between sections two triangles:
    // six sections make 12 vertices and 30 indices.
    EXPECT_EQ(t.mesh().vertexCount(), 2 * n);
    EXPECT_EQ(t.mesh().indices().size(), 6 * (n - 1));
    // Newest first, in the object's own space: the ribbon stretches behind it, height tall.
    EXPECT_NEAR(t.mesh().vertices()[0].x, 0, 1e-4f);
    EXPECT_NEAR(t.mesh().vertices()[1].y - t.mesh().vertices()[0].y, 0.2f, 1e-4f);
    // Vertex 2 is the lower point of the next older section. The object has moved towards +x, so
    // older sections have a negative x in its space.
    EXPECT_LT(t.mesh().vertices()[2].x, 0);
    EXPECT_EQ(t.mesh().colors()[0], t.trail->startColor);
    EXPECT_EQ(t.mesh().colors()[1], t.trail->endColor);
}

TEST(MeshTrailTest, ASteadyTrailReusesItsBuffersAndItsMeshGoesWithIt) {
    Trail t;
    // Addresses are collected just to count distinct ones and are never read through. The first
    // 100 steps are left out so that the buffers can grow to their lasting size.
    std::set<const void*> buffers;
    for (int i = 1; i <= 200; ++i) {
        t.object->transform().setPosition({0.5f * float(i), 0, 0});
        t.h.step();
        if (i > 100) buffers.insert(t.mesh().vertices().data());
    }
    // The trail keeps a steady length, so its two sets of buffers take turns.
    EXPECT_LE(buffers.size(), 2u);
    // A weak pointer watches the mesh without keeping it alive, so expiry proves that no owner is
    // left once the object has gone.
    std::weak_ptr<engine::Mesh> mesh = t.trail->mesh;
    t.h->destroyImmediate(t.object);
    EXPECT_TRUE(mesh.expired());
}

TEST(InstancedLightTest, TheFirstFourLightsAreFedAndOnlyTheirLossIsNoticed) {
    engine::testing::Harness h;
    engine::GameObject* root = h->createObject("Camp");
    root->addComponent<engine::MeshFilter>();
    auto* renderer = root->addComponent<engine::MeshRenderer>();
    std::vector<engine::GameObject*> lights;
    // Six lights compete for four slots. Their x position equals their index, so a slot's position
    // tells which light fills it.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* l = h->createObject("Light", &root->transform());
        l->transform().setPosition({float(i), 1, 0});
        auto* light = l->addComponent<engine::Light>();
        light->color = {1, 0.5f, 0, 1};
        light->intensity = 2;
        lights.push_back(l);
    }
    auto* feed = root->addComponent<InstancedLight>();
    feed->updateXframe = 0; // as 1: a check every frame
    h.step();
    const engine::ShaderProperties& block = renderer->propertyBlock();
    EXPECT_EQ(block.getVector("_NearestLightPosition3"), glm::vec4(3, 1, 0, 0));
    // The colour is multiplied by the intensity, alpha included: (1, 0.5, 0, 1) * 2 = (2, 1, 0,
    // 2).
    EXPECT_EQ(block.getColor("_NearestLightColor0"), glm::vec4(2, 1, 0, 2));
    EXPECT_FALSE(block.has("_NearestLightPosition4"));

    // Light 4 is the fifth and holds no slot, so losing it must leave the fed values as they are.
    h->destroy(lights[4]);
    h.frames(2);
    EXPECT_EQ(renderer->propertyBlock().getVector("_NearestLightPosition0"), glm::vec4(0, 1, 0, 0));
    h->destroy(lights[1]);
    h.frames(2);
    // The lost light's slot is zeroed and not refilled: the lights behind it do not move up, and
    // slot 2 still counts as alive.
    EXPECT_EQ(renderer->propertyBlock().getVector("_NearestLightPosition1"), glm::vec4(0));
    EXPECT_EQ(renderer->propertyBlock().getColor("_NearestLightColor1"), glm::vec4(0));
    EXPECT_FALSE(feed->lightIsAlive[1]);
    EXPECT_TRUE(feed->lightIsAlive[2]);
}

TEST(GradientEffectTest, TheSweepRunsOnRealTimeAndStopsWithItsCopy) {
    engine::testing::Harness h;
    h->time().setTimeScale(0); // a window pauses the game
    auto* effect = h->createObject("Sweep")->addComponent<GradientEffect>();
    effect->_material = std::make_shared<engine::Material>(nullptr, "Shine");
    effect->PlayAnimation(0.5f, 1);
    // Holding the copy here lets the test go on reading its offset after the effect has dropped it
    // for another material.
    std::shared_ptr<engine::Material> copy = effect->mat();
    ASSERT_NE(copy, effect->_material);
    EXPECT_EQ(copy->mainTextureOffset(), glm::vec2(0, -1));
    // With a delay of 0.5 and a sweep of 1 second, this is the middle of the first sweep. Another
    // 0.6 seconds reaches 1.6, just inside the delay of the second round, where the offset is back
    // at its start.
    h.runRealSeconds(1.0);
    EXPECT_GT(copy->mainTextureOffset().y, -0.9f);
    EXPECT_LT(copy->mainTextureOffset().y, 0.9f);
    h.runRealSeconds(0.6);
    EXPECT_EQ(copy->mainTextureOffset(), glm::vec2(0, -1)) << "the sweep begins again after its delay";

    // A new material stops the sweep of the old copy.
    effect->setMat(std::make_shared<engine::Material>(nullptr, "Other"));
    // By now the old copy would be well into its second sweep, so an offset still at -1 shows that
    // nothing drives it any more.
    h.runRealSeconds(0.8);
    EXPECT_EQ(copy->mainTextureOffset(), glm::vec2(0, -1));
    h.step();
    EXPECT_EQ(engine::Tweens::of(h.engine()).count(), 0u);

    effect->PlayAnimation(0, 1);
    h.step();
    effect->setEnabled(false);
    h.step();
    EXPECT_EQ(engine::Tweens::of(h.engine()).count(), 0u) << "no sweep runs on for a disabled effect";
}

// Two unit vectors at distance 0 point the same way, so the board must share the camera's viewing
// direction. The second check allows a single step after the turn, so the board may not lag a
// frame behind.
TEST(OrientationTest, ABillboardFollowsTheCameraAsItTurns) {
    engine::testing::Harness h;
    engine::GameObject* cam = h->createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    auto* board = h->createObject("Board")->addComponent<CameraFacingBillboard>();
    h.step();
    EXPECT_NEAR(glm::distance(board->transform().forward(), cam->transform().forward()), 0, 1e-4f);
    cam->transform().setEulerAngles({0, 90, 0});
    h.step();
    EXPECT_NEAR(glm::distance(board->transform().forward(), cam->transform().forward()), 0, 1e-4f);
}

TEST(OrientationTest, PingPongRunsUpAndBackDown) {
    struct Case {
        float t, length, expected;
    };
    // A full round takes twice the length: with 30, a time of 45 is on the way down at 60 - 45 =
    // 15, and 75 is 15 into the next round. Length 0 has no round to wrap by and must give 0.
    for (const Case& c : {Case{0, 30, 0}, Case{10, 30, 10}, Case{30, 30, 30}, Case{45, 30, 15},
                          Case{60, 30, 0}, Case{75, 30, 15}, Case{5, 0, 0}})
        EXPECT_FLOAT_EQ(RotateOverTime::PingPong(c.t, c.length), c.expected) << c.t << " " << c.length;
}

} // namespace
