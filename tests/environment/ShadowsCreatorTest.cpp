// The island's own shadow maps: when each map is drawn, what the cameras draw and where they
// stand, and the keywords the ground's shaders follow.
#include "environment/RTBaker.h"
#include "environment/ShadowsCreator.h"

#include "core/MyGameManager.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// ViewTurn grades the view against the light. The schedule half then counts how often each map
// comes due over 240 frames, so it checks the rate and not which frame a map lands on.
TEST(ShadowScheduleTest, LookingIntoTheLightAndTheHoursNearSunriseMakeTheMapsRarer) {
    // The vector has unit length (0.36 + 0.64 = 1), so the views along it and against it are the
    // two extremes, with dot products of 1 and -1. Its third argument turns the light round: with
    // -1 the view that gave 0 gives 5.
    const glm::vec3 light(0, -0.6f, 0.8f);
    EXPECT_EQ(ShadowsCreator::ViewTurn(light, light, 1), 0) << "looking along the light";
    EXPECT_EQ(ShadowsCreator::ViewTurn(-light, light, 1), 5) << "straight into it";
    EXPECT_EQ(ShadowsCreator::ViewTurn(light, light, -1), 5) << "at night the moon lights the other way";
    struct Row {
        int c, shadowLess, xFrame;
        int dynamicPeriod, semiPeriod;
    };
    // The dynamic period is c + 1 in these rows. The semi-dynamic one starts from the same number,
    // gains 10 near sunrise (1 becomes 11, 6 becomes 16), and doubles from 3 to 6 when xFrame goes
    // from 0 to 2 at c 2.
    for (const Row r : {Row{0, 0, 1, 1, 1}, Row{5, 0, 1, 6, 6}, Row{0, 1, 1, 1, 11}, Row{5, 1, 1, 6, 16},
                        Row{2, 0, 0, 3, 3}, Row{2, 0, 2, 3, 6}}) {
        SCOPED_TRACE(testing::Message() << "c " << r.c << ", near sunrise " << r.shadowLess << ", x " << r.xFrame);
        int dynamic = 0, semi = 0;
        for (int frame = 1; frame <= 240; ++frame) {
            dynamic += ShadowsCreator::DynamicDue(frame, r.c);
            semi += ShadowsCreator::SemiDynamicDue(frame, r.c, r.shadowLess, r.xFrame);
        }
        // Integer division drops the unfinished last period: at period 11, 240 frames hold 21
        // draws and 9 frames are left over.
        EXPECT_EQ(dynamic, 240 / r.dynamicPeriod);
        EXPECT_EQ(semi, 240 / r.semiPeriod);
    }
}

// Builds a scene with a sun, a target and two cubes beside it, one opaque and one transparent, and
// records what is rendered. The quality level is global state, so it is reset before and after
// each test and cannot leak into the next one.
class Shadows : public ::testing::Test {
protected:
    void SetUp() override {
        MyGameManager::ResetForNewRun();
        auto backend = std::make_unique<engine::RecordingBackend>();
        // The raw pointer must be taken before the backend is moved into the renderer, which owns
        // it from then on. It stays usable as long as the harness keeps that renderer.
        recording = backend.get();
        h->addSystem(std::make_unique<engine::Renderer>(std::move(backend)));
        sun = h->createObject("Sun");
        sun->transform().setEulerAngles({45, 35, 0});
        target = h->createObject("Target");
        target->transform().setPosition({10, 2, -4});
        // Something solid to cast, and a see-through thing that must not.
        engine::GameObject* rock = h->createObject("Rock");
        rock->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::cube());
        rock->addComponent<engine::MeshRenderer>(engine::Material::create("Standard"));
        rock->transform().setPosition({10, 1, -4});
        engine::GameObject* glass = h->createObject("Glass");
        glass->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::cube());
        glass->addComponent<engine::MeshRenderer>(engine::Material::create("Unlit/Transparent"));
        glass->transform().setPosition({11, 1, -4});
    }
    void TearDown() override { MyGameManager::ResetForNewRun(); }

    // Call it before the first frame. The quality is set before the component is added, and the
    // target and small map sizes are filled in before anything runs, so the cameras are made from
    // these values.
    ShadowsCreator* shadows(int quality) {
        MyGameManager::qualityLevel(quality);
        auto* s = sun->addComponent<ShadowsCreator>();
        s->cameraTarget = target;
        s->dynamicShadowResolution = s->semiDynamicShadowResolution = 256;
        return s;
    }
    // Picks the passes of the last frame that went to a texture, which leaves out what was drawn
    // to the screen. The pointers reach into the recording, so take them afresh after each step.
    std::vector<const engine::RecordingBackend::Pass*> mapPasses() const {
        std::vector<const engine::RecordingBackend::Pass*> out;
        for (const auto& p : recording->lastFrame().passes)
            if (p.toTexture) out.push_back(&p);
        return out;
    }
    engine::Renderer& renderer() { return *h->system<engine::Renderer>(); }

    engine::testing::Harness h;
    engine::RecordingBackend* recording = nullptr;
    engine::GameObject* sun = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(Shadows, BelowTheHighestQualityNoCameraIsMadeAndTheShadersStayOff) {
    ShadowsCreator* s = shadows(1);
    h.frames(3);
    EXPECT_FALSE(s->dynamicShadowCameraGO);
    EXPECT_FALSE(s->semiDynamicShadowCameraGO);
    EXPECT_TRUE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_OFF"));
    EXPECT_FALSE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_ON"));
    EXPECT_TRUE(mapPasses().empty());
}

TEST_F(Shadows, AtTheHighestQualityBothMapsDrawOnlySolidThingsAndArePublished) {
    ShadowsCreator* s = shadows(2);
    h.frames(2);
    ASSERT_TRUE(s->dynamicShadowCameraGO);
    ASSERT_TRUE(s->semiDynamicShadowCameraGO);
    EXPECT_TRUE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_ON"));
    EXPECT_FALSE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_OFF"));
    const auto passes = mapPasses();
    // Only the last frame is looked at, so two passes mean that both maps came due in that same
    // frame.
    ASSERT_EQ(passes.size(), 2u) << "looking along nothing in particular: both maps every frame";
    for (const auto* p : passes) {
        // One draw per pass shows that the glass cube was left out. The rock's own material is
        // Standard, so the shader name checked below shows that the depth shader replaced it for
        // the map.
        ASSERT_EQ(p->draws.size(), 1u);
        EXPECT_EQ(p->draws[0].object, "Rock");
        EXPECT_EQ(p->draws[0].shader, "Hidden/ShadowDepth");
        EXPECT_TRUE(p->skyShader.empty());
    }
    for (const char* name : {"_DynamicShadowMap", "_SemiDynamicShadowMap", "_DynamicShadowViewProjMat",
                             "_SemiDynamicShadowViewProjMat", "_dynamicShadowBias", "_semiDynamicShadowBias"})
        EXPECT_TRUE(renderer().globals().has(name)) << name;
    EXPECT_FLOAT_EQ(renderer().globals().getVector("_dynamicShadowBias").y, -0.003f);

    // Switched off after the cameras exist: the keyword stays, the maps are not refreshed.
    s->dynamicShadows = false;
    // The step gives the component a chance to draw again, and the recording now describes this
    // frame instead of the one with two passes.
    h.step();
    EXPECT_TRUE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_ON"));
    EXPECT_TRUE(mapPasses().empty());

    // Gone: the shaders are told the maps are gone with it.
    h->destroyImmediate(s);
    h.step();
    EXPECT_TRUE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_OFF"));
    EXPECT_FALSE(renderer().isGlobalKeywordEnabled("DYN_SHADOW_ON"));
    EXPECT_FALSE(renderer().globals().has("_DynamicShadowMap"));
}

TEST_F(Shadows, TheCamerasStandUpTheLightFromTheTargetByDayAndDownItByNight) {
    ShadowsCreator* s = shadows(2);
    h.frames(2);
    engine::Camera* camera = s->dynamicShadowCameraGO->getComponent<engine::Camera>();
    const glm::vec3 L = sun->transform().forward();
    const glm::vec3 P = target->transform().position();
    const glm::vec3 day = camera->transform().position();
    // The dot product measures the offset along the light alone, so a sideways shift of the camera
    // does not count. Negative means against the light's travel, which is up towards its source.
    EXPECT_LT(glm::dot(day - P, L), -50) << "behind the target, towards the sun";
    EXPECT_GT(glm::dot(camera->transform().forward(), L), 0.99f);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 100);

    // Only the sign changes. The same camera is read again after a step, so this also shows that
    // an existing camera is moved to the other side.
    s->nightTimeDirection = -1;
    h.step();
    const glm::vec3 night = camera->transform().position();
    EXPECT_GT(glm::dot(night - P, L), 50) << "the other side at night";
    EXPECT_LT(glm::dot(camera->transform().forward(), L), -0.99f) << "looking back along the light";
}

TEST_F(Shadows, WithoutATargetTheMapsAreStillDrawnFromWhereTheCamerasAre) {
    ShadowsCreator* s = shadows(2);
    // Undoes the target that shadows() set, before the first frame has run.
    s->cameraTarget = nullptr;
    h.frames(3);
    ASSERT_TRUE(s->dynamicShadowCameraGO);
    EXPECT_EQ(mapPasses().size(), 2u);
    // A target that goes away mid-game is not followed.
    s->cameraTarget = target;
    // One frame with the target in place makes sure it has been in use before it is destroyed, so
    // the two frames after that meet a target that has gone.
    h.step();
    h->destroyImmediate(target);
    h.frames(2);
    EXPECT_EQ(mapPasses().size(), 2u);
}

TEST(RTBakerTest, TheMapCameraMovesInWholeTexelsSoShadowEdgesDoNotCrawl) {
    engine::testing::Harness h;
    engine::GameObject* sunObject = h->createObject("Sun");
    sunObject->transform().setEulerAngles({50, 20, 0});
    engine::GameObject* t = h->createObject("Target");
    engine::Camera* camera = RTBaker::CreateCamera(h.engine(), "cam");
    const float size = 25;
    const int resolution = 512;
    // The map spans 2 * 25 = 50 units over 512 texels, so a texel is about 0.098 units. The
    // offsets 0.013 and 0.031 are less than one texel, and 7.77 is about 79.6 of them, so
    // unsnapped positions would show up.
    const float texel = 2 * size / resolution;
    const glm::quat toLight = glm::inverse(sunObject->transform().rotation());
    for (float x : {0.0f, 0.013f, 0.031f, 7.77f}) {
        t->transform().setPosition({x, 0, 0});
        RTBaker::UpdateDirectionalCameraTransform(*camera, t->transform(), sunObject->transform(), size, 1, resolution);
        // Snapping happens in the light's own axes, so the world position is turned into them
        // first. The x and y components lie in the plane of the map, while z is the depth along
        // the light and is left unchecked.
        const glm::vec3 local = toLight * camera->transform().position();
        // std::remainder gives the signed distance to the nearest multiple, so a position a hair
        // below a whole texel reads as almost 0. With std::fmod it would read as almost a full
        // texel and fail.
        EXPECT_NEAR(std::remainder(local.x, texel), 0, 1e-3f);
        EXPECT_NEAR(std::remainder(local.y, texel), 0, 1e-3f);
    }
}

} // namespace
