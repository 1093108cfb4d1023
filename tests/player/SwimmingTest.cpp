/*
 * Checks how water height moves the character between land, floating and diving, and what follows
 * for air, camera, fog and weapons. Each test places water in a MotorWorld, runs a few frames so
 * the motor can find it, and then steers through virtual axes or calls the underwater effect
 * directly. The motor's onWater and underWater flags carry the state and are never both expected
 * to be set. Tests that force a quality level reset it at the end, because it is set through
 * static calls and would reach later tests.
 */
#include "MotorFixture.h"

#include "core/MyGameManager.h"

#include "environment/CameraClipLayer.h"

#include "engine/input/VirtualAxis.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

// The rig's water heights over its body: rays at 2.0 (diving), 1.6 (in water) and 1.47 (still in).
constexpr float kScale = PlayerRig::kHeight / PlayerRig::kWaterHeightUnit;

// The heights come in pairs around the two limits: 11.5 and 12.5 units lie either side of
// floating, 14.5 and 15.5 either side of diving. The walking collider is active only on land.
TEST(Swimming, TheWaterAboveTheCharacterSetsLandSurfaceOrDiving) {
    struct Case {
        float surface; ///< water height over a character standing at 0
        bool onWater, underWater;
    } const cases[] = {{1.0f, false, false},          {11.5f * kScale, false, false},
                       {12.5f * kScale, true, false}, {14.5f * kScale, true, false},
                       {15.5f * kScale, false, true}, {40, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        MotorWorld w;
        w.water(c.surface);
        w.h.frames(3);
        EXPECT_EQ(w.motor().onWater, c.onWater);
        EXPECT_EQ(w.motor().underWater, c.underWater);
        EXPECT_FALSE(w.motor().onWater && w.motor().underWater);
        EXPECT_EQ(w.motor().walkCollider->activeSelf(), !c.onWater && !c.underWater);
    }
}

TEST(Swimming, DivingAndSurfacingRefillTheAirButFloatingDoesNot) {
    MotorWorld w({0, -1.8f, 0}, -30);
    w.water(0);
    w.h.frames(3);
    ASSERT_TRUE(w.motor().onWater);
    MyPlayer& p = w.hub();
    // A low value makes a refill to 100 easy to tell from air that was left alone.
    p.stats.SetStatValue(StatEnum::OXYGEN, 10);
    w.seconds(1);
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::OXYGEN), 10) << "floating keeps the air as it is";
    EXPECT_GE(w.position().y, -13 * kScale - 1e-4f) << "never deeper than the floating depth";

    auto swim = w.input->registerVirtualAxis("SwimmingVirtualAxis");
    swim->update(-1);
    // One step is enough to dive, and the refill has to come in that same step.
    w.h.step();
    EXPECT_TRUE(w.motor().underWater);
    EXPECT_FALSE(w.motor().onWater);
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::OXYGEN), 100) << "a breath before going down";
    w.seconds(1.5);
    EXPECT_TRUE(w.motor().underWater);
    const float deep = w.position().y;
    EXPECT_LT(deep, -15 * kScale);

    p.stats.SetStatValue(StatEnum::OXYGEN, 10);
    swim->update(1);
    // Waits for the surface instead of a fixed time and gives up after the limit; the checks that
    // follow make sense only once the character floats.
    ASSERT_TRUE(w.h.runUntil([&] { return w.motor().onWater; }, 600));
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::OXYGEN), 100) << "and one on coming up";
    // The axis is released first, so the rise to the floating depth is the motor's own doing.
    swim->update(0);
    w.seconds(1.2);
    EXPECT_NEAR(w.position().y, -13 * kScale, 0.02f) << "risen to the floating depth";
}

TEST(Swimming, LeavingTheWaterPausesTheCheckForOneAndAHalfSeconds) {
    MotorWorld w({0, -1.8f, 0}, -30);
    // Built as a box here because the test needs the object itself to switch the water off and on.
    engine::GameObject* sea = w.box("Sea", {0, 0, 0}, {400, 0.02f, 400}, PlayerLayers::Water, true);
    w.h.frames(3);
    ASSERT_TRUE(w.motor().onWater);
    sea->setActive(false);
    w.h.frames(2);
    EXPECT_FALSE(w.motor().onWater);
    EXPECT_FALSE(w.motor().underWater);
    EXPECT_TRUE(w.motor().walkCollider->activeSelf());
    sea->setActive(true);
    w.seconds(1.3);
    EXPECT_FALSE(w.motor().onWater) << "the check still rests";
    // 1.3 + 0.4 = 1.7 seconds lies past the pause of 1.5. The character may have sunk meanwhile,
    // so either water state counts.
    w.seconds(0.4);
    EXPECT_TRUE(w.motor().onWater || w.motor().underWater);
}

TEST(Swimming, TheUnderwaterLookRestoresOnlyTheFogItSaved) {
    // Headless there is no renderer: the look only keeps its flag and never writes fog it did not read.
    MotorWorld w;
    ThirdPersonCharacter& m = w.motor();
    MyGameManager::SetForcedQualityLevel(1);
    m.AddUnderwaterEffect();
    EXPECT_TRUE(m.isFog);
    EXPECT_FALSE(m._fogSaved) << "low quality leaves the fog alone";
    m.RemoveUnderwaterEffect();
    EXPECT_FALSE(m.isFog);
    MyGameManager::ResetForcedQualityLevel();
}

TEST(Swimming, DivingShortensWhatTheCameraDrawsAtOnceAndSurfacingBringsItBack) {
    MotorWorld w;
    MyGameManager::SetForcedQualityLevel(2);
    engine::GameObject* rig = w.h->createObject("CameraRig");
    auto* camera = rig->addComponent<engine::Camera>();
    auto* clip = rig->addComponent<CameraClipLayer>();
    clip->camera = engine::Ref<engine::Camera>(camera);
    // The third value does not scale the distance directly: 1 gives 1300 and 0.75 gives 1100, not
    // 975. Under water the same two give 660 and 580.
    clip->list = {{5, "Resources", 0.75f}, {6, "NPC", 1}};
    w.h.step();
    ASSERT_FLOAT_EQ(camera->layerCullDistances[5], 1100);
    ThirdPersonCharacter& m = w.motor();
    m.AddUnderwaterEffect();
    // No step runs after the effect is added, so the distances must change within the call itself.
    EXPECT_FLOAT_EQ(camera->layerCullDistances[5], 580);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[6], 660);
    m.RemoveUnderwaterEffect();
    EXPECT_FLOAT_EQ(camera->layerCullDistances[5], 1100);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[6], 1300);
    MyGameManager::ResetForcedQualityLevel();
}

TEST(Swimming, SwimmingInBattleStanceKeepsTheWeaponsInHand) {
    struct Case {
        bool battle;
        bool hidden;
    } const cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        MotorWorld w({0, -1.8f, 0}, -30);
        w.water(0);
        w.h.frames(3);
        // The stance is set once the character floats and before it starts to swim, so the
        // swimming that follows decides whether the weapons are put away.
        w.motor().inBattle = c.battle;
        w.input->registerVirtualAxis("Vertical")->update(1);
        w.seconds(0.5);
        EXPECT_TRUE(w.motor().onWater);
        EXPECT_EQ(w.motor()._weaponDisabled, c.hidden) << c.battle;
        EXPECT_GT(w.position().z, 1.f) << "swims ahead";
    }
}

} // namespace
