#pragma once

#include "creatures/AnimalState.h"

#include "engine/animation/AnimationEvent.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>

class AnimalAnimator;
class AnimalAttractor;
class AnimalComponentManager;
struct NPCTemplate;
namespace engine {
class GameObject;
class NavMeshAgent;
} // namespace engine

/// The base of every creature controller, wild or tamed: the behaviour state, the target, the
/// speeds and reach, and the shared steps the derived controllers combine — walking and running
/// on the navigation mesh, random destinations about a spawn point, idling and eating, the attack
/// cycle, stun, death (sinking in the water) and the direct chase in water. It has no timer of
/// its own; the derived controllers decide when each step runs.
class AnimalController : public engine::Component, public engine::AnimationEventReceiver {
public:
    /// Seconds of the forced forward move when no path reaches a point, and its speed.
    static constexpr float kForcedMoveSeconds = 2, kForcedMoveSpeed = 5;
    /// How far from a point the mesh is searched for a destination.
    static constexpr float kSampleDistance = 50;
    /// Body radius of the player as a target, at the scale of our player.
    static constexpr float kPlayerRadius = 1;

    AnimalComponentManager* componentManager = nullptr;
    engine::Ref<engine::GameObject> TargetObject;
    AnimalState state = AnimalState::IDLE;
    float dist = 0; ///< squared distance to the target, from the wild AI
    engine::NavMeshPath path;
    float ATTACK_SPEED = 0;
    float SPEED_WALK = 0;
    float SPEED_RUN = 0;
    float STOPPING_DISTANCE = 0;
    float TARGET_RADIUS = 0;
    bool isDie = false;
    bool isMounted = false;
    engine::Ref<AnimalAttractor> currentAttractor;
    float attackAngle = 30;
    float forcedMoveTime = 0;

    float actionTime() const { return int_actionTime; }
    void actionTime(float value) { int_actionTime = value; }
    /// The creature's kind; looked up by the object's type id when unset.
    const NPCTemplate* getTemplate();
    engine::NavMeshAgent* agent();
    AnimalAnimator* animator();

    float stoppingDistanceToTarget() const { return STOPPING_DISTANCE + TARGET_RADIUS; }
    float stoppingDistanceToTargetSqr() const {
        return stoppingDistanceToTarget() * stoppingDistanceToTarget();
    }

    // Set-up and targets --------------------------------------------------------------------
    virtual void SetTemplate(const NPCTemplate* npc);
    void SetTarget(engine::GameObject* target);

    // Movement ------------------------------------------------------------------------------
    void SwitchToWalk();
    void SwitchToRun();
    virtual void MoveToTarget(bool chase);
    void MoveToPoint(const glm::vec3& point, bool chase);
    void MoveToRandomPoint(const glm::vec3& spawnPoint, std::int32_t uniqueId, bool chased);
    virtual void MoveFromTarget(const glm::vec3& spawnPoint, std::int32_t uniqueId);
    virtual void WalkToTargetInWater();
    /// A path to the point on the creature's areas; none when already there or none is found
    /// (then, when the point is on the mesh but unreachable, a short forced move toward it).
    bool GetDestination(const glm::vec3& point, engine::NavMeshPath& out);
    /// Wander (fleeFrom zero) or flee: up to 10 random candidates, then the fallbacks.
    bool GetRandomDestination(const glm::vec3& spawnPoint, std::int32_t uniqueId, const glm::vec3& fleeFrom,
                              engine::NavMeshPath& out);
    void SetDestination(const engine::NavMeshPath* found, AnimalState next);
    void SetPath();
    void FullStop();
    void ResetPath();
    /// The path's distance left; 0 without one.
    float RemainingDistance();

    // Resting steps -------------------------------------------------------------------------
    void SetIdle();
    void SetEat();

    // Attack cycle --------------------------------------------------------------------------
    void AttackTarget();
    virtual bool SetAttack();
    bool CheckCanAttack();
    virtual void OnAttackStart();
    virtual void OnAttack();
    /// This creature is bitten by another.
    void OnInitAttacked();
    /// A player hit that did not kill.
    virtual void OnAttacked();
    void Stun(float seconds);

    virtual void SelectStartBehavior();
    virtual void SetDie();
    void OnPatMe();

    virtual void OnBrokenPathFinding();
    virtual void OnOkPathFinding() {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    /// Game code of the derived controllers runs after the base tick.
    virtual void Tick() {}
    /// Turns about the vertical axis to face the point over the seconds.
    void TurnTo(const glm::vec3& point, float seconds);
    void StopTweens();
    void FadeEnd();

    float int_actionTime = 1;

private:
    const NPCTemplate* m_template = nullptr;
    bool m_templateLooked = false;
    engine::NavMeshAgent* m_agent = nullptr;
    AnimalAnimator* m_animator = nullptr;
    bool m_waterChase = false; ///< turning toward the water-chase rotation every frame
    glm::vec3 m_waterLook{0};
};
