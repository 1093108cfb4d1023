/*
 * Tests the third-person camera on the full player rig: following a walker, moving in front of
 * obstacles, shaking, turning by mouse or stick, and the opening swing. Each test sets up input or
 * character state, steps frames, then reads the camera's angles or position. Tests of the camera
 * alone switch the player control off; the input tests keep it on and wire a desktop controls
 * component to the rig by hand. Input is written to the next frame's state, so it takes effect
 * only after a step.
 */
#include "MotorFixture.h"

#include "hud/DesktopControls.h"

#include "engine/input/VirtualAxis.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

// The camera rig alone: the control is switched off so the test sets the character's state.
struct CameraWorld : MotorWorld {
    ThirdPersonCameraController& cam() { return *rig.camera; }
    engine::Transform& camera() { return rig.mainCamera->transform(); }
    // The base class has already built the rig and run two frames. From here on nothing overwrites
    // the movement flag a test sets.
    CameraWorld() { rig.control->setEnabled(false); }
    void faceCharacter(float yawDegrees) {
        rig.player->transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    }
};

TEST(OrbitCamera, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        // Angles beyond a full turn are brought back by 360 before the limits apply: -400 + 360 =
        // -40 and -361 + 360 = -1. Those within a turn are only clamped, so 80 becomes 60.
        float angle, min, max, expected;
    } const cases[] = {{-400, -60, 60, -40}, {400, -60, 60, 40}, {10, -30, 40, 10},
                       {-361, -30, 40, -1},  {80, -35, 60, 60},  {-80, -35, 60, -35}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ThirdPersonCameraController::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle;
}

TEST(OrbitCamera, AWalkerIsFollowedFromBehindButOneWalkingAtTheCameraIsNotSwungAround) {
    struct Case {
        // With the camera at yaw 0, a character at 90 pulls it round at 90 degrees a second. Past
        // that the pull is measured from the opposite heading: 150 - 180 = -30, and 180 gives 0,
        // so someone walking straight at the camera does not spin it.
        float characterYaw;
        float turnPerSecond; ///< degrees of yaw the camera turns in the first frame, per second
    } const cases[] = {{90, 90}, {-90, -90}, {180, 0}, {150, 150 - 180}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterYaw);
        CameraWorld w;
        w.faceCharacter(c.characterYaw);
        w.motor().isMovig = true;
        const float before = w.cam().rotationAngle.x;
        w.h.step();
        // One frame is 1/60 s, so the change in a single frame times 60 is the rate per second.
        const float turned = (w.cam().rotationAngle.x - before) * 60;
        EXPECT_NEAR(turned, c.turnPerSecond, 1.5f);
    }
}

TEST(OrbitCamera, AnObstaclePullsTheThirdPersonCameraInButNeverTheFirstPersonOne) {
    CameraWorld w;
    w.h.step();
    // The distance with nothing in the way, used as the reference for both walls below.
    const float free = glm::distance(w.camera().position(), w.motor().headTransform->transform().position());
    // A wall between the head and the camera, on a layer the camera's ray sees.
    w.box("Wall", {0, 2, -2.5f}, {10, 10, 0.2f}, 10);
    w.h.step();
    const float pulled =
        glm::distance(w.camera().position(), w.motor().headTransform->transform().position());
    EXPECT_LT(pulled, free - 1);
    // The stand-in ground and the player's own layers do not pull it in.
    CameraWorld v;
    // The same wall in the same place, but on the player's layer, so only the layer can explain
    // the different result.
    v.box("Wall", {0, 2, -2.5f}, {10, 10, 0.2f}, PlayerLayers::Player);
    v.h.step();
    EXPECT_NEAR(glm::distance(v.camera().position(), v.motor().headTransform->transform().position()), free,
                0.01f);

    // Changes to first person. The wall is still standing in this world, yet the camera must sit
    // exactly at its pivot.
    w.rig.control->SetAnimator(true);
    w.h.step();
    EXPECT_EQ(w.camera().localPosition(), glm::vec3(0)) << "first person sits in the pivot";
}

TEST(OrbitCamera, AShakeFadesOutAndASecondOneReplacesIt) {
    CameraWorld w;
    w.h.step();
    const glm::vec3 rest = w.camera().localPosition();
    w.cam().Shake(0.15f, 0.5f);
    float first = 0, late = 0;
    // 40 frames are about 0.67 s, longer than the half-second shake of 30 frames, so the last ones
    // must be back at rest.
    for (int i = 0; i < 40; ++i) {
        w.h.step();
        const float d = glm::distance(w.camera().localPosition(), rest);
        EXPECT_LE(d, 0.15f + 1e-5f);
        // Takes the largest of several offsets, so one small jolt among the early frames does not
        // decide the comparison.
        if (i < 3) first = std::max(first, d);
        if (i > 25) late = std::max(late, d);
    }
    EXPECT_GT(first, late);
    EXPECT_EQ(w.camera().localPosition(), rest) << "over after half a second";
    w.cam().Shake(0.15f, 0.5f);
    // The second shake is both weaker and shorter, so it would lose if the two were added or the
    // stronger one kept.
    w.cam().Shake(0.02f, 0.1f);
    EXPECT_FLOAT_EQ(w.cam().shakeAmount, 0.02f);
    EXPECT_FLOAT_EQ(w.cam().shakeDuration, 0.1f);
}

TEST(OrbitCamera, TheMouseDragAndTheRightStickTurnTheCamera) {
    MotorWorld w;
    auto* desktop = w.rig.player->addComponent<DesktopControls>();
    desktop->control = w.rig.control;
    desktop->camera = w.rig.camera;
    w.h.step();
    const float yaw = w.rig.camera->rotationAngle.x;
    // The press happens at a fixed point first. The turn then comes from the 100 pixels moved in
    // the next frame while the button is held.
    w.input->next().mousePosition = {400, 300};
    w.input->next().mouse(engine::MouseButton::Left).press();
    w.h.step();
    EXPECT_TRUE(w.rig.camera->nowRotate());
    w.input->next().mousePosition = {500, 300};
    w.h.step();
    EXPECT_GT(w.rig.camera->rotationAngle.x, yaw + 5) << "dragged right";
    w.input->next().mouse(engine::MouseButton::Left).release();
    w.h.step();
    EXPECT_FALSE(w.rig.camera->nowRotate());

    const float dragged = w.rig.camera->rotationAngle.x;
    w.input->next().gamepad.connected = true;
    // The axis keeps this value until it is written again, so the stick stays pushed for the whole
    // half second.
    w.input->next().gamepad.axes[std::size_t(engine::GamepadAxis::RightX)] = -1;
    w.seconds(0.5);
    EXPECT_LT(w.rig.camera->rotationAngle.x, dragged - 10) << "the stick turns it left";
}

// The intro move starts out facing the player, holds off look drags (so the tutorial's first
// look-turn step waits for it) and ends behind the player at the rig's offset, where the orbit
// goes on from.
TEST(OrbitCamera, TheIntroSwingsFromBeforeThePlayerToBehindItAndHoldsTheLookDragsTillThen) {
    MotorWorld w;
    auto* desktop = w.rig.player->addComponent<DesktopControls>();
    desktop->control = w.rig.control;
    desktop->camera = w.rig.camera;
    // A heading other than 0 separates an orbit that takes over the player's yaw from one that
    // simply starts at zero.
    w.rig.player->transform().setRotation(glm::angleAxis(glm::radians(60.f), glm::vec3(0, 1, 0)));
    w.h.step();
    ThirdPersonCameraController& cam = *w.rig.camera;
    const glm::vec3 offset = cam.defaultOffset;
    cam.PlayIntro();
    w.h.step();
    ASSERT_TRUE(cam.IntroRunning());
    const glm::vec3 ahead = w.rig.player->transform().forward();
    // The height is dropped before normalizing, so the comparison is about direction on the ground
    // only. A dot product above 0.5 means within 60 degrees of straight ahead.
    const glm::vec3 toCamera = w.rig.mainCamera->transform().position() - w.rig.player->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toCamera.x, 0, toCamera.z)), ahead), 0.5f)
        << "the intro opens before the player's face";

    // A drag while it runs is not a look turn and turns nothing.
    w.input->next().mousePosition = {400, 300};
    w.input->next().mouse(engine::MouseButton::Left).press();
    w.h.step();
    w.input->next().mousePosition = {600, 300};
    w.h.step();
    EXPECT_FALSE(cam.nowRotate());
    // Released before the swing ends, so a button still held down cannot begin a drag at that
    // moment.
    w.input->next().mouse(engine::MouseButton::Left).release();
    w.h.step();

    // The length comes from the camera's own settings, with 0.2 s added so the end is surely past.
    w.seconds(cam.settings.time + 0.2);
    EXPECT_FALSE(cam.IntroRunning());
    EXPECT_NEAR(cam.rotationAngle.x, 60, 0.01f) << "the orbit goes on from the player's heading";
    EXPECT_NEAR(cam.rotationAngle.y, 0, 0.01f);
    const glm::vec3 behind = w.rig.mainCamera->transform().position() - w.rig.player->transform().position();
    EXPECT_LT(glm::dot(glm::normalize(glm::vec3(behind.x, 0, behind.z)), ahead), -0.9f);
    EXPECT_NEAR(glm::distance(w.rig.mainCamera->transform().localPosition(), offset), 0, 0.05f);

    // From here on a drag turns the camera again.
    w.input->next().mousePosition = {400, 300};
    w.input->next().mouse(engine::MouseButton::Left).press();
    w.h.step();
    EXPECT_TRUE(cam.nowRotate());
    w.input->next().mousePosition = {500, 300};
    w.h.step();
    EXPECT_GT(cam.rotationAngle.x, 65);
    w.input->next().mouse(engine::MouseButton::Left).release();
    w.h.step();

    // A new view during the swing (a mount, first person) finishes it at once behind the player.
    cam.PlayIntro();
    w.h.step();
    ASSERT_TRUE(cam.IntroRunning());
    // Ends the swing inside the call, without waiting for a frame. The drag above had left the yaw
    // over 65, so 60 shows that it was set back to the player's heading. The new offset reaches
    // the camera's transform on the next step.
    cam.SetCameraOffset({0, 3, -7});
    EXPECT_FALSE(cam.IntroRunning());
    EXPECT_NEAR(cam.rotationAngle.x, 60, 0.01f);
    w.h.step();
    EXPECT_EQ(w.rig.mainCamera->transform().localPosition(), glm::vec3(0, 3, -7));
}

TEST(DesktopControlsTest, TheGamepadDrivesTheSameControlsAsTheKeyboard) {
    MotorWorld w;
    auto* desktop = w.rig.player->addComponent<DesktopControls>();
    desktop->control = w.rig.control;
    desktop->camera = w.rig.camera;
    // Gives the player time to come to rest on the ground before walking and jumping are tested.
    w.seconds(0.5);
    // The reference stays in use across steps: later writes through `pad` still change the state
    // that the next frame reads.
    engine::GamepadState& pad = w.input->next().gamepad;
    pad.connected = true;
    pad.axes[std::size_t(engine::GamepadAxis::LeftY)] = 1;
    w.seconds(1);
    EXPECT_GT(w.position().z, 2) << "the left stick walks";
    // The stick is centred first, so the jump is tested without walking.
    pad.axes[std::size_t(engine::GamepadAxis::LeftY)] = 0;
    w.input->next().pad(engine::GamepadButton::A).press();
    w.seconds(0.2);
    EXPECT_FALSE(w.motor().isGrounded) << "pad A jumps";
    w.input->next().pad(engine::GamepadButton::A).release();
    w.input->next().pad(engine::GamepadButton::Y).press();
    w.h.step();
    EXPECT_TRUE(w.control().isFirst) << "pad Y switches the view";
    w.input->next().pad(engine::GamepadButton::Y).release();
    // Pad Y has just turned first person on, so the same action from the keyboard must turn it off
    // again.
    w.hold(engine::Key::V, true);
    w.h.step();
    EXPECT_FALSE(w.control().isFirst) << "and so does V";
}

} // namespace
