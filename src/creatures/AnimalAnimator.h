#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/objects/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>

class AnimalController;
class NPCSound;
namespace engine {
class Animator;
}

/// The body states of a creature's animator ("State").
enum class AnimState : std::int32_t {
    IDLE = 0,
    SLEEP = 1,
    EAT = 2,
    WALK = 3,
    FIND_TARGET = 4,
    ATTACK = 5,
    DIE = 6
};

/// Drives a creature's animator from what its controller decides: the body state, the
/// locomotion blend from how fast and how sharply it really moves, the attack and idle
/// variants and the flight; and turns the clips' events into sounds.
class AnimalAnimator final : public engine::Component, public engine::AnimationEventReceiver {
public:
    float walkStepSize = 0; ///< stride of the walk clip; 0: no step-speed control
    float runStepSize = 0;  ///< stride of the run clip; 0: walk-only step control
    bool haveEatAnim = false;
    std::int32_t roarAnimation = -1; ///< the roar's "AttackType"; −1 cannot roar
    bool inDanger = false;
    float walkAngle = 0;
    AnimState animState = AnimState::IDLE;
    bool eating = false;
    float forcedCameraShake = 0;

    engine::Animator* animator();
    void UpdateAnimator();
    void SetIdle() { set(AnimState::IDLE); }
    void SetSleep() { set(AnimState::SLEEP); }
    void SetEat() { set(AnimState::EAT); }
    void SetWalk() { set(AnimState::WALK); }
    void SetFindTarget() { set(AnimState::FIND_TARGET); }
    /// One of two attack clips, drawn.
    void SetAttack();
    void SetDie();
    void SetFly(bool fly);
    void SetRoar();
    bool CanRoar() const { return roarAnimation >= 0; }
    /// Length of the first clip of the state being entered (else the current one).
    float GetClipLenght();

    void Start() override;
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    void set(AnimState s) {
        animState = s;
        UpdateAnimator();
    }
    NPCSound* sound();
    void floatParam(const char* name, float value, float dt);

    engine::Animator* m_animator = nullptr;
    bool m_animatorFound = false;
    AnimalController* m_controller = nullptr;
    NPCSound* m_sound = nullptr;
    float m_rotatY = 0;
    glm::vec3 m_lastPos{0};
    bool m_started = false;
};
