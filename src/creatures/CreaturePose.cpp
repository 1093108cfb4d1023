/*
 * Turns the current animator state and its time into angles for a creature's joints and a small
 * shift of the body. Each LateUpdate starts from zero offsets, fills in those of the motion in
 * play and applies them on top of the rest angles, so nothing builds up between frames. A change
 * of state changes the pose at once, without blending.
 */
#include "creatures/CreaturePose.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

// A zero offset brings the joint back to rest. A joint without a part, such as the tail of a
// tailless creature, is skipped.
void pose(const CreaturePose::Joint& j, glm::vec3 offset) {
    if (engine::GameObject* g = j.part.get()) g->transform().setLocalEulerAngles(j.rest + offset);
}

// Drops the whole loops: a normalizedTime of 2.25 gives 0.25.
float cycleOf(const engine::AnimatorStateInfo& s) {
    return s.normalizedTime - std::floor(s.normalizedTime);
}

} // namespace

void CreaturePose::LateUpdate() {
    engine::Animator* a = animator.get();
    if (!a || !a->controller()) return;
    const engine::AnimatorStateInfo s = a->currentStateInfo(0);
    // A state with none of these names becomes Other, which leaves the joints at rest.
    if (s.state != m_state || a->controller() != m_controller) {
        m_controller = a->controller();
        m_state = s.state;
        m_motion = s.isName("Walk")         ? Motion::Walk
                   : s.isName("Idle")       ? Motion::Idle
                   : s.isName("FindTarget") ? Motion::FindTarget
                   : s.isName("Eat")        ? Motion::Eat
                   : s.isName("Sleep")      ? Motion::Sleep
                   : s.isName("Attack")     ? Motion::Attack
                   : s.isName("Die")        ? Motion::Die
                   : s.isName("Fly")        ? Motion::Fly
                                            : Motion::Other;
    }
    const float c = cycleOf(s);
    const float wave = std::sin(c * kTwoPi);
    const float pace = std::clamp(a->getFloat("WalkSpeed"), 0.3f, 2.5f);

    glm::vec3 neckTurn(0), tailTurn(0), bodyTurn(0), bodyAt(0);
    float legSwing = 0, wingBeat = 0, legTuck = 0;
    if (m_motion == Motion::Walk) {
        legSwing = stride * std::min(pace, 1.6f);
        tailTurn = {0, 0, 8 * wave};
        neckTurn = {4 * wave, 0, 0};
        bodyAt.y = 0.04f * pace * std::abs(std::cos(c * kTwoPi));
    } else if (m_motion == Motion::Idle || m_motion == Motion::FindTarget) {
        const float look =
            m_motion == Motion::FindTarget ? 35.f : 12.f * std::clamp(a->getFloat("AttackType"), 0.f, 1.f);
        neckTurn = {3 * wave, look * wave, 0};
        tailTurn = {0, 0, 5 * wave};
        bodyAt.y = 0.02f * wave;
    } else if (m_motion == Motion::Eat) {
        neckTurn = {45 + 8 * std::sin(c * kTwoPi * 3), 0, 0};
        tailTurn = {0, 0, 4 * wave};
    } else if (m_motion == Motion::Sleep) {
        neckTurn = {30, 0, 0};
        legTuck = 50;
    } else if (m_motion == Motion::Attack) {
        // Uses the unwrapped time, so the bite plays once: lunge is 0.5 at 0.25, 1 at 0.5, and
        // stays 0 from 1 onwards.
        const float k = std::clamp(s.normalizedTime, 0.f, 1.f);
        const float lunge = k < 0.5f ? k / 0.5f : 1 - (k - 0.5f) / 0.5f;
        neckTurn = {35 * lunge, 0, 0};
        bodyTurn = {8 * lunge, 0, 0};
        bodyAt.z = 0.15f * lunge;
    } else if (m_motion == Motion::Die) {
        // The roll ends at 0.6 of the state and holds: at 0.3, k is 0.5 and the body lies over by
        // 45 degrees.
        const float k = std::clamp(s.normalizedTime / 0.6f, 0.f, 1.f);
        bodyTurn = {0, 0, 90 * k};
        neckTurn = {25 * k, 0, 0};
        legTuck = 20 * k;
    } else if (m_motion == Motion::Fly) {
        wingBeat = 40 * wave;
        legTuck = 60;
        tailTurn = {-10, 0, 0};
    }

    // The body first: once it has marked the whole model out of date, each joint's own mark
    // stops at the joint instead of walking its limb again.
    if (engine::GameObject* m = model.get()) {
        m->transform().setLocalEulerAngles(bodyTurn);
        if (m->transform().localPosition() != bodyAt) m->transform().setLocalPosition(bodyAt);
    }
    // A phase of 0.5 reverses the swing: at c = 0.25 a leg of phase 0 gets +legSwing and one of
    // phase 0.5 gets -legSwing, before legTuck is added to both.
    for (const Joint& leg : legs)
        pose(leg, {legSwing * std::sin((c + leg.phase) * kTwoPi) + legTuck, 0, 0});
    for (const Joint& wing : wings)
        pose(wing, {0, 0, wing.side * wingBeat});
    pose(neck, neckTurn);
    pose(tail, tailTurn);
}
