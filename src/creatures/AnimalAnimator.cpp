/*
 * Turns a creature's behaviour state and its measured movement into Animator parameters. The
 * setters store a state in animState and pass it on through UpdateAnimator, while Update works out
 * turn, walk speed and step speed from how far the transform moved since the last frame. Clip
 * events come back through OnAnimationEvent, which plays sounds and picks the next idle or eating
 * variant. Start must run first, because Update compares against the position and heading it
 * records.
 */
#include "creatures/AnimalAnimator.h"

#include "creatures/AnimalController.h"
#include "creatures/NPCSound.h"

#include "core/FPSDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

engine::Animator* AnimalAnimator::animator() {
    // The flag is set before the lookup, so an object without an Animator is searched once and
    // then keeps returning null.
    if (!m_animatorFound) {
        m_animatorFound = true;
        m_animator = gameObject().getComponent<engine::Animator>();
    }
    return m_animator;
}

NPCSound* AnimalAnimator::sound() {
    if (!m_sound) m_sound = gameObject().getComponentInChildren<NPCSound>(true);
    return m_sound;
}

void AnimalAnimator::UpdateAnimator() {
    engine::Animator* a = animator();
    if (!a) return;
    if (a->getInteger("State") != int(animState)) a->setInteger("State", int(animState));
    // Kept in step with animState here, because the IdleEnd event reads it to decide whether to go
    // back to eating.
    eating = animState == AnimState::EAT;
}

void AnimalAnimator::SetAttack() {
    animState = AnimState::ATTACK;
    if (engine::Animator* a = animator()) a->setFloat("AttackType", float(engine().random().range(0, 2)));
    UpdateAnimator();
}

void AnimalAnimator::SetDie() {
    animState = AnimState::DIE;
    // Starts the fade by state name at once, instead of waiting for a transition to react to
    // "State".
    if (engine::Animator* a = animator()) a->crossFade("Die", 0.2f);
    UpdateAnimator();
}

void AnimalAnimator::SetFly(bool fly) {
    if (engine::Animator* a = animator()) a->setBool("Fly", fly);
    UpdateAnimator();
}

void AnimalAnimator::SetRoar() {
    if (engine::Animator* a = animator()) a->setFloat("AttackType", float(roarAnimation));
    // The roar plays as a variant of the idle state, so its AttackType is written before the state
    // changes. CanRoar tells whether roarAnimation holds a usable variant.
    animState = AnimState::IDLE;
    UpdateAnimator();
}

float AnimalAnimator::GetClipLenght() {
    engine::Animator* a = animator();
    if (!a) return 0;
    const engine::AnimatorStateInfo next = a->nextStateInfo(0);
    if (next.state) return next.firstClipLength();
    return a->currentStateInfo(0).firstClipLength();
}

void AnimalAnimator::Start() {
    m_controller = gameObject().getComponent<AnimalController>();
    m_lastPos = transform().position();
    m_rotatY = transform().eulerAngles().y;
    m_started = true;
}

void AnimalAnimator::floatParam(const char* name, float value, float dt) {
    engine::Animator* a = animator();
    // A standing creature keeps its last blend; a fresh one takes the value at once.
    if (a->getFloat(name) == 0)
        a->setFloat(name, value);
    else
        a->setFloat(name, value, 0.1f, dt);
}

void AnimalAnimator::Update() {
    engine::Animator* a = animator();
    const float dt = engine().time().deltaTime();
    if (!a || !m_started || dt <= 0) return;
    const float heading = transform().eulerAngles().y;
    // Wraps the change of heading into -180 to 180, so crossing north is a small turn: from 350 to
    // 10 gives -340 + 540 = 200, then 200 - 180 = 20.
    float turn = std::fmod(heading - m_rotatY + 540.0f, 360.0f) - 180.0f;
    m_rotatY = heading;
    // Closes a share of the gap each frame, 4% at dt 0.02. The cap at 1 prevents overshoot on
    // frames longer than half a second.
    walkAngle += (turn - walkAngle) * std::min(1.0f, 2 * dt);
    if (std::abs(walkAngle) < 0.1f) walkAngle = 0;
    a->setFloat("WalkAngle", walkAngle, 0.1f, 2 * dt);

    const glm::vec3 at = transform().position();
    const float moved = glm::distance(at, m_lastPos);
    m_lastPos = at;
    // Turning on the spot still updates WalkAngle above, but leaves both speed parameters alone.
    if (moved <= 0) return;
    const float walk = m_controller && m_controller->SPEED_WALK > 0 ? m_controller->SPEED_WALK : 1;
    // Speed relative to the normal walk: 0.1 units in 0.02 s with SPEED_WALK 2.5 gives 2.
    const float walkSpeed = std::clamp(moved / (walk * dt), 0.3f, 5.0f);
    floatParam("WalkSpeed", walkSpeed, dt);
    if (walkStepSize > 0) {
        // Run share: 0 up to walking speed, 1 from twice that speed.
        const float k = std::clamp(walkSpeed - 1, 0.0f, 1.0f);
        float step;
        if (runStepSize > 0) {
            // With strides 1 and 3 and a run share of 0.5 the stride is 2. Doubling it for a mount
            // halves the step speed.
            float stride = walkStepSize + (runStepSize - walkStepSize) * k;
            if (m_controller && m_controller->isMounted) stride *= 2;
            step = moved / (dt * stride);
        } else {
            const float own = moved / (dt * walkStepSize);
            // Without a run stride the step speed fades toward 1 as the creature speeds up: 1.6 at
            // a share of 0.5 becomes 1.3.
            step = own + (1 - own) * k;
        }
        floatParam("StepSpeed", std::clamp(step, 0.3f, 5.0f), dt);
    }
}

void AnimalAnimator::OnAnimationEvent(const engine::AnimationEvent& event) {
    engine::Animator* a = animator();
    if (!a) return;
    const std::string& f = event.functionName();
    if (f == "Step") {
        // Drops step events that arrive while the creature is in another state, such as from a
        // clip still blending out.
        if (animState != AnimState::WALK) return;
        if (NPCSound* s = sound()) s->Step(event.intParameter());
        if (forcedCameraShake > 0)
            if (FPSDisplay* fps = FPSDisplay::Instance)
                engine::Tweens::of(engine()).shakePosition(fps->transform(), 0.3f,
                                                           glm::vec3(forcedCameraShake), 1, 50, true);
    } else if (f == "IdleEnd") {
        if (eating) {
            a->setInteger("State", int(AnimState::EAT));
            return;
        }
        const int pick = engine().random().range(0, 6);
        a->setFloat("AttackType", pick <= 2 ? 0.0f : pick <= 4 ? 1.0f : 2.0f);
    } else if (f == "EatEnd") {
        const int pick = engine().random().range(0, 10);
        // Only the Animator's parameter goes to idle; animState and eating stay as they are, so
        // the next IdleEnd resumes the meal.
        if (pick == 9)
            a->setInteger("State", int(AnimState::IDLE));
        else
            a->setFloat("AttackType", (pick <= 3 || pick == 8) ? 0.0f : 1.0f);
    } else if (f == "Roar") {
        if (NPCSound* s = sound()) s->Roar();
    } else if (f == "Chew") {
        if (NPCSound* s = sound()) s->Chew();
    }
}
