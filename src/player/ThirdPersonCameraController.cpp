/*
 * Works out the camera's pose anew each frame in LateUpdate: look input and the swing behind the
 * walker change rotationAngle, the pivot takes the body's position and that angle, and the camera
 * returns to cameraStartPosition before obstacles and shaking move it. Thanks to that return,
 * neither shift adds up over frames. While m_intro is set, the tweens started by PlayIntro hold
 * the pose instead, until their end callback or SetCameraOffset clears the flag.
 */
#include "player/ThirdPersonCameraController.h"

#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "base/MApplication.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

engine::Ref<ThirdPersonCameraController> ThirdPersonCameraController::s_instance;

namespace {

// Takes the short way round: from 350 to 10 the difference of -340 becomes 20, so half way is 360.
// The result is not wrapped back below 360.
float lerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * std::clamp(t, 0.f, 1.f);
}

// Degrees about the vertical axis from one direction to the other, heights ignored; from +Z to +X
// is 90. A vector with almost no level part has no heading to normalize, so the answer is then 0.
float signedYaw(glm::vec3 from, glm::vec3 to) {
    from.y = 0;
    to.y = 0;
    if (glm::dot(from, from) < 1e-12f || glm::dot(to, to) < 1e-12f) return 0;
    from = glm::normalize(from);
    to = glm::normalize(to);
    return glm::degrees(std::atan2(glm::cross(from, to).y, glm::dot(from, to)));
}

} // namespace

void ThirdPersonCameraController::Awake() {
    ResetRotationSpace();
    if (m_cam) cameraStartPosition = m_cam->transform().localPosition();
    s_instance = this;
}

void ThirdPersonCameraController::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void ThirdPersonCameraController::SetCameraOffset(const glm::vec3& offset) {
    if (!m_cam) return;
    // A new view (first person, a mount) finishes the intro at once, behind the player.
    if (m_intro) {
        // The intro's end callback writes cameraStartPosition too, so the move must be over before
        // the new offset is stored.
        engine::Tweens& tweens = engine::Tweens::of(engine());
        tweens.kill(settings.cameraMain.get(), true);
        tweens.kill(settings.cameraPivot.get(), true);
        m_intro = false;
    }
    m_cam->transform().setLocalPosition(offset);
    cameraStartPosition = offset;
}

void ThirdPersonCameraController::ResetRotationSpace() {
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) {
        curRotationSpace = &c->gameObject();
        characterHead = c->headTransform;
    }
}

void ThirdPersonCameraController::Shake(float power, float duration) {
    startingShakeDuration = shakeDuration = duration;
    shakeAmount = power;
}

void ThirdPersonCameraController::ShakeByDistance(const glm::vec3& source, float maxDistance, float power,
                                                  float duration) {
    if (!m_cam) return;
    const float d = glm::distance(m_cam->transform().position(), source);
    if (d > maxDistance) return;
    // The power falls off evenly: 0.7 at a distance of 5 out of 20 shakes with 0.525, and at 20
    // with nothing.
    Shake(power * (1 - d / maxDistance), duration);
}

float ThirdPersonCameraController::ClampAngle(float angle, float min, float max) {
    // Folds back one full turn at most before clamping: 400 becomes 40.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void ThirdPersonCameraController::PlayIntro() {
    engine::GameObject* space = curRotationSpace.get();
    engine::GameObject* player = UserControlPerson::instance() ? &UserControlPerson::instance()->gameObject() : space;
    if (!player || !m_cam) return;
    // Whatever the scene left unset falls back to this rig and its camera.
    if (!settings.cameraPivot) settings.cameraPivot = &gameObject();
    if (!settings.cameraMain) settings.cameraMain = m_cam;
    const glm::quat heading = player->transform().rotation();
    if (space) transform().setPosition(space->transform().position());
    // Must be set before StartRotation, which can run the callback at once; set afterwards, the
    // flag would stay on.
    m_intro = true;
    settings.SetStartPos(heading);
    // The callback may run after this controller is gone, so it holds a Ref and checks it instead
    // of using a bare pointer.
    engine::Ref<ThirdPersonCameraController> self(this);
    settings.StartRotation(heading, [self, heading] {
        ThirdPersonCameraController* c = self.get();
        if (!c) return;
        // The orbit goes on from where the move ended: behind the player, level.
        const glm::vec3 f = heading * glm::vec3(0, 0, 1);
        // Yaw of the heading, 90 for a body facing +X. Without it the first frame after the intro
        // would jump back to the old angle.
        c->rotationAngle = {glm::degrees(std::atan2(f.x, f.z)), 0};
        if (c->m_cam) c->cameraStartPosition = c->m_cam->transform().localPosition();
        c->m_intro = false;
    });
}

void ThirdPersonCameraController::LateUpdate() {
    if (m_intro) {
        // The intro owns the pivot's turn and the camera; the rig only keeps up with the body.
        if (engine::GameObject* space = curRotationSpace.get()) transform().setPosition(space->transform().position());
        // Stick turns made during the intro are dropped, or they would be applied when it ends.
        extraLook = glm::vec2(0);
        return;
    }
    const float dt = engine().time().deltaTime();
    UserControlPerson* control = UserControlPerson::instance();
    const bool first = control && control->isFirst;

    // Look input.
    if (!MApplication::pause()) {
        glm::vec2 delta = extraLook;
        // A pointerDown callback, when set, decides alone whether the drag counts.
        const bool down = pointerDown ? pointerDown() : drag.isTouch;
        if (down)
            if (const engine::Input* in = engine().system<engine::Input>())
                delta += drag.GetTouchDelta(in->touches());
        rotationAngle.x += delta.x * rotationSensitivity;
        rotationAngle.y -= delta.y * rotationSensitivity;
        rotationAngle.y = std::fmod(ClampAngle(rotationAngle.y, yMinLimit, yMaxLimit), 360.f);
    }
    // Cleared during a pause as well, so nothing gathered then turns the view later.
    extraLook = glm::vec2(0);

    engine::GameObject* space = curRotationSpace.get();
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    // Swing behind the walker, but follow one walking toward the camera from the front.
    if (!first && space && character && character->isMovig && !nowRotate()) {
        // The rig's yaw measured from the body's, so taking it off leads to the body's heading. At
        // 90 apart, a frame of 0.02 seconds closes 2%, leaving 88.2. At 170 the angle becomes -10,
        // and the rig settles facing the body's front instead of swinging right round.
        float a = signedYaw(space->transform().forward(), transform().forward());
        if (a < -130) a += 180;
        if (a > 130) a -= 180;
        rotationAngle.x = lerpAngle(rotationAngle.x, rotationAngle.x - a, dt);
    }

    if (space) transform().setPosition(space->transform().position());
    // Pitch is applied first, about the rig's own side axis, and then yaw about the vertical; the
    // other order would tilt the horizon.
    transform().setRotation(glm::angleAxis(glm::radians(rotationAngle.x), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(rotationAngle.y), glm::vec3(1, 0, 0)));

    engine::GameObject* cam = m_cam.get();
    if (!cam) return;
    cam->transform().setLocalPosition(cameraStartPosition);

    // Pull the camera in front of what stands between it and the head.
    const float d = first || !characterHead
                        ? 0.f
                        : glm::distance(characterHead->transform().position(), cam->transform().position());
    if (d > 0)
        if (engine::PhysicsWorld* w = engine().system<engine::PhysicsWorld>()) {
            const glm::vec3 fwd = cam->transform().forward();
            engine::QueryFilter f;
            // The bits left clear are 0, 8, 9 and 13: 1 + 256 + 512 + 8192 is 8961, whose
            // complement is -8962.
            f.layers = std::uint32_t(CAMERA_LAYERS_TO_IGNORE);
            f.triggers = engine::QueryTriggers::Ignore;
            // Runs backwards, from a point as far ahead of the camera as the head is, so it meets
            // the side of an obstacle that faces the head, and the camera lands there.
            const engine::Ray ray{cam->transform().position() + d * fwd, -fwd};
            if (w->raycast(ray, d, m_hit, f)) cam->transform().setPosition(m_hit.point);
        }

    if (shakeDuration > 0) {
        engine::Random& r = engine().random();
        glm::vec3 p;
        // Draws again while the point lies outside the unit sphere, which keeps the jolts even in
        // all directions; the corners of the cube would favour the diagonals.
        do {
            p = {r.range(-1.f, 1.f), r.range(-1.f, 1.f), r.range(-1.f, 1.f)};
        } while (glm::dot(p, p) > 1);
        // Fades in a straight line: with an amount of 0.7 and half the time left, the camera
        // strays by 0.35 at most.
        const float fade = startingShakeDuration > 0 ? shakeDuration / startingShakeDuration : 0.f;
        cam->transform().setLocalPosition(cam->transform().localPosition() + p * shakeAmount * fade);
        shakeDuration -= dt;
    }
}
