/*
 * Works out the character's pose in code, turning the animator's state names and normalized times
 * into local rotations of the body parts. The base layer picks the swing, bend, raise and pitch
 * values, and the layers above it add a right-arm chop. The results then go either to the arms
 * alone in first person or to the whole body.
 */
#include "player/PlayerRigPose.h"

#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

void setEuler(const engine::Ref<engine::GameObject>& o, float x, float y, float z) {
    if (engine::GameObject* g = o.get()) g->transform().setLocalEulerAngles({x, y, z});
}

// Dropping the whole loops leaves the place in the current one: a time of 2.25 gives 0.25 of a
// turn, about 1.57 radians.
float phaseOf(const engine::AnimatorStateInfo& s) {
    return (s.normalizedTime - std::floor(s.normalizedTime)) * kTwoPi;
}

} // namespace

void PlayerRigPose::LateUpdate() {
    engine::Animator* a = animator.get();
    if (!a || !a->controller()) return;
    const engine::AnimatorStateInfo base = a->currentStateInfo(0);
    const float forward = std::clamp(std::abs(a->getFloat("Forward")), 0.f, 1.f);
    const float cycle = phaseOf(base);

    // A state with no branch below keeps these zeros and so gives the neutral pose.
    float legSwing = 0, armSwing = 0, legBend = 0, armRaise = 0, bodyPitch = 0, bodyLift = 0, lean = 0;
    if (base.isName("Grounded")) {
        legSwing = 40 * forward * std::sin(cycle);
        armSwing = -32 * forward * std::sin(cycle);
        // The lift peaks when the legs pass each other and is zero at full stride, so the body
        // bobs twice per cycle.
        bodyLift = 0.04f * forward * std::abs(std::cos(cycle));
        lean = 10 * forward;
        armRaise = 4 + 3 * (1 - forward) * std::sin(cycle); // breathing while standing
    } else if (base.isName("Airborne")) {
        legBend = 25;
        armRaise = 50;
    } else if (base.isName("Swim") || base.isName("Dive")) {
        bodyPitch = base.isName("Dive") ? 80.f : 65.f;
        legSwing = 20 * std::sin(cycle * 2);
        armSwing = 0;
        armRaise = 90 + 70 * std::sin(cycle);
    } else if (base.isName("Death")) {
        // Clamped instead of wrapped, so the body stays down once the clip has run out.
        const float k = std::clamp(base.normalizedTime, 0.f, 1.f);
        bodyPitch = -88 * k;
        armRaise = 60 * k;
    }

    // The upper layers: an attack or a gathering chop swings the right arm over and down.
    float rightChop = 0;
    for (int layer = 1; layer < a->layerCount(); ++layer) {
        const engine::AnimatorStateInfo s = a->currentStateInfo(layer);
        if (s.isName("Attack") || s.isName("Action")) {
            const float k = std::clamp(s.normalizedTime, 0.f, 1.f);
            // Rises to 150 degrees over the first 0.4 of the clip and returns over the rest: k =
            // 0.7 gives 75.
            rightChop = k < 0.4f ? 150 * (k / 0.4f) : 150 * (1 - (k - 0.4f) / 0.6f);
        }
    }

    if (firstPerson) {
        setEuler(armL, -70 + armSwing * 0.3f, 0, 0);
        setEuler(armR, -70 - armSwing * 0.3f - rightChop * 0.5f, 0, 0);
        return;
    }
    if (engine::GameObject* m = model.get()) {
        m->transform().setLocalEulerAngles({bodyPitch, 0, 0});
        glm::vec3 at{0, bodyLift, 0};
        if (bodyPitch > 0) {
            // Swimming flat pivots about the waist, which stays just under the surface.
            const float p = glm::radians(bodyPitch);
            // Keeps the point 0.95 up the body at height 1.5 whatever the pitch.
            at = {0, 1.5f - 0.95f * std::cos(p), -0.95f * std::sin(p)};
        } else if (bodyPitch < 0) {
            at = {0, 0.12f * std::sin(-glm::radians(bodyPitch)), 0}; // lying on the back
        }
        m->transform().setLocalPosition(at);
    }
    // Left and right limbs take opposite signs, and armSwing already opposes legSwing, so each arm
    // swings against the leg on its own side.
    setEuler(spine, lean, 0, 0);
    setEuler(legL, -legSwing - legBend, 0, 0);
    setEuler(legR, legSwing - legBend * 0.6f, 0, 0);
    setEuler(armL, -armSwing, 0, -armRaise);
    setEuler(armR, armSwing - rightChop, 0, armRaise);
}
