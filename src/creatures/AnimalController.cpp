/*
 * Runs a creature's movement, rest, attack and death as a state machine around a navigation agent.
 * Move requests look for a path and pass it to SetDestination, which starts walking or falls back
 * to idle when there is none. The steps share state, TargetObject and int_actionTime; while that
 * timer is above zero, chases and attacks wait. Clip events bring attacks and fades back in
 * through OnAnimationEvent. Update handles stun, forced pushes and turning in water, then calls
 * Tick.
 */
#include "creatures/AnimalController.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalAttractor.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/NPCCollection.h"
#include "creatures/NPCSound.h"

#include "base/UniqueObject.h"

#include "core/DefaultCollection.h"
#include "core/MyUtils.h"
#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ignores height, so a point straight above counts as distance 0. The result is squared and must
// be compared with a squared limit: offsets of 3 and 4 give 25.
float groundDistanceSqr(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A point drawn evenly inside the unit ball.
glm::vec3 insideUnitSphere(engine::Random& r) {
    for (;;) {
        const glm::vec3 p(r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f));
        // Points in the corners of the cube are drawn again, which keeps the spread even; about
        // half of the draws are accepted.
        if (glm::dot(p, p) <= 1) return p;
    }
}

// The creature's areas: walking when it walks, plus exactly one kind of water.
std::uint32_t areaMaskOf(const NPCTemplate* t, const engine::NavMeshAreas& areas) {
    if (!t) return engine::NavMeshAreas::kAllAreas;
    // The water flags are tested in order, so a creature with both canUnderwater and canSwim gets
    // "Water" alone.
    std::uint32_t mask = t->tame.canWalk ? (1u << engine::NavMeshAreas::kWalkable) : 0u;
    if (t->tame.canUnderwater)
        mask |= areas.mask({"Water"});
    else if (t->tame.canSwim)
        mask |= areas.mask({"OnWater"});
    else if (t->tame.canBottom)
        mask |= areas.mask({"Dno"});
    return mask;
}

} // namespace

const NPCTemplate* AnimalController::getTemplate() {
    // The flag stops a failed lookup from being repeated on each call.
    if (!m_template && !m_templateLooked) {
        m_templateLooked = true;
        if (auto* u = gameObject().getComponent<UniqueObject>())
            if (auto table = ParseObjects::instance().npcs()) m_template = table->GetTemplateById(u->typeId);
    }
    return m_template;
}

engine::NavMeshAgent* AnimalController::agent() {
    if (!m_agent) m_agent = gameObject().getComponent<engine::NavMeshAgent>();
    return m_agent;
}

AnimalAnimator* AnimalController::animator() {
    if (!m_animator) m_animator = gameObject().getComponent<AnimalAnimator>();
    return m_animator;
}

// Replaces the template, and a null one is remembered too, so getTemplate won't look it up again.
// With null, the distances and speeds keep their earlier values.
void AnimalController::SetTemplate(const NPCTemplate* npc) {
    m_template = npc;
    m_templateLooked = true;
    if (!npc) return;
    STOPPING_DISTANCE = float(npc->properties.stopping_distance);
    if (componentManager && componentManager->autoTarget)
        componentManager->autoTarget->SetRadius(float(npc->properties.danger_distance));
    SPEED_WALK = float(npc->stats.walk_speed);
    SPEED_RUN = float(npc->stats.run_speed);
    if (engine::NavMeshAgent* a = agent()) {
        a->acceleration = 60;
        // Turn rate follows walking speed within limits: speed 2 gives 30, raised to 50, and speed
        // 10 gives 150.
        a->angularSpeed = std::clamp(SPEED_WALK * 15, 50.0f, 250.0f);
        if (auto* nav = engine().system<engine::Navigation>()) a->areaMask = areaMaskOf(npc, nav->areas());
    }
}

void AnimalController::SetTarget(engine::GameObject* target) {
    TargetObject = target;
    // Cleared first, so the size of the previous target can't carry over to one that has no radius
    // of its own.
    TARGET_RADIUS = 0;
    if (!target) return;
    if (auto* other = target->getComponent<AnimalController>()) {
        if (const NPCTemplate* t = other->getTemplate())
            TARGET_RADIUS = float(t->properties.stopping_distance);
    } else if (target->tag() == "Player") {
        TARGET_RADIUS = kPlayerRadius;
    }
}

// Movement -------------------------------------------------------------------------------------

void AnimalController::SwitchToWalk() {
    // Sets the gait without touching the path, so it can be called in the middle of a walk. The
    // template's speed wins over SPEED_WALK, which serves when there is no template.
    engine::NavMeshAgent* a = agent();
    const NPCTemplate* t = getTemplate();
    if (a) {
        a->angularSpeed = std::clamp(SPEED_WALK * 15, 100.0f, 250.0f);
        a->speed = t ? float(t->stats.walk_speed) : SPEED_WALK;
        // Also replaces the 999 that FullStop leaves behind. With SPEED_WALK 4 the turn rate is
        // 100 and the acceleration about 33.
        a->acceleration = a->angularSpeed / 3;
    }
    if (AnimalAnimator* an = animator()) an->inDanger = false;
    if (componentManager && componentManager->snd) componentManager->snd->SetRun(false);
}

void AnimalController::SwitchToRun() {
    engine::NavMeshAgent* a = agent();
    const NPCTemplate* t = getTemplate();
    if (a) {
        // Running turns faster than walking: SPEED_RUN 25 gives a turn rate of 200 and an
        // acceleration of 50.
        a->angularSpeed = std::clamp(SPEED_RUN * 8, 150.0f, 350.0f);
        a->speed = t ? float(t->stats.run_speed) : SPEED_RUN;
        a->acceleration = a->angularSpeed * 0.25f;
    }
    if (AnimalAnimator* an = animator()) an->inDanger = true;
    if (componentManager && componentManager->snd) componentManager->snd->SetRun(true);
}

void AnimalController::MoveToTarget(bool chase) {
    // MoveToPoint sets this timer to half a second, which limits how often a chase searches for a
    // new path.
    if (int_actionTime > 0) return;
    if (engine::GameObject* t = TargetObject.get()) MoveToPoint(t->transform().position(), chase);
}

// Unlike MoveToTarget it doesn't look at the timer, so callers such as SetEat can redirect the
// creature at once.
void AnimalController::MoveToPoint(const glm::vec3& point, bool chase) {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    // Leaves room for both bodies: a target radius of 1.5 and an own distance of 2 stop the agent
    // 3.5 away.
    a->stoppingDistance = TARGET_RADIUS + STOPPING_DISTANCE;
    int_actionTime = 0.5f;
    // WalkToTargetInWater switches the agent off, and no path can be followed until it is on
    // again.
    a->setEnabled(true);
    engine::NavMeshPath found;
    const bool ok = GetDestination(point, found);
    // The gait changes only when there is a path, so a failed search doesn't set off the running
    // sound or the danger flag.
    if (ok) chase ? SwitchToRun() : SwitchToWalk();
    SetDestination(ok ? &found : nullptr, chase ? AnimalState::CHASE_TO_TARGET : AnimalState::WALKING);
}

void AnimalController::MoveToRandomPoint(const glm::vec3& spawnPoint, std::int32_t uniqueId, bool chased) {
    engine::NavMeshAgent* a = agent();
    if (!a) return;
    a->stoppingDistance = 0;
    // A zero vector means there is nothing to flee from, and GetRandomDestination then picks a
    // wandering point.
    glm::vec3 fleeFrom(0);
    if (chased) {
        SwitchToRun();
        if (engine::GameObject* t = TargetObject.get()) fleeFrom = t->transform().position();
    } else {
        SwitchToWalk();
    }
    engine::NavMeshPath found;
    const bool ok = GetRandomDestination(spawnPoint, uniqueId, fleeFrom, found);
    SetDestination(ok ? &found : nullptr, AnimalState::WALKING);
}

void AnimalController::MoveFromTarget(const glm::vec3& spawnPoint, std::int32_t uniqueId) {
    // MoveToRandomPoint returns early without an agent; calling this first still sets the danger
    // flag and the running sound in that case.
    SwitchToRun();
    MoveToRandomPoint(spawnPoint, uniqueId, true);
}

// Fills out and returns true when a path to the point exists. False can mean too close, no mesh
// near the point or no route, and the last of these also turns the creature and starts a push.
bool AnimalController::GetDestination(const glm::vec3& point, engine::NavMeshPath& out) {
    const glm::vec3 here = transform().position();
    // Already close enough: no search, and no push either.
    if (groundDistanceSqr(here, point) < stoppingDistanceToTargetSqr()) return false;
    auto* nav = engine().system<engine::Navigation>();
    engine::NavMeshAgent* a = agent();
    if (!nav || !a) return false;
    const std::uint32_t mask = areaMaskOf(getTemplate(), nav->areas());
    engine::NavMeshHit hit;
    // Moves the point onto the mesh in an area this creature may use, within kSampleDistance.
    if (!nav->samplePosition(point, kSampleDistance, mask, hit)) return false;
    if (a->isOnNavMesh() && nav->calculatePath(a->nextPosition(), hit.position, mask, out) &&
        out.status != engine::NavMeshPathStatus::Invalid)
        return true;
    // No way there on the mesh: face the point and push toward it for a moment.
    TurnTo(point, 0);
    // Update spends this time moving the body straight forward. The result is still false, so the
    // caller treats the move as having no path.
    forcedMoveTime = kForcedMoveSeconds;
    return false;
}

// Tries up to ten drawn points and takes the first with a path. When they all fail it falls back
// to the target, if the creature already stands at its spawn point, and then to the spawn point
// itself.
bool AnimalController::GetRandomDestination(const glm::vec3& spawnPoint, std::int32_t uniqueId,
                                            const glm::vec3& fleeFrom, engine::NavMeshPath& out) {
    const NPCTemplate* t = getTemplate();
    const float radius = t ? float(t->properties.spawn_radius) : 0;
    engine::Random& random = engine().random();
    const glm::vec3 here = transform().position();
    if (fleeFrom == glm::vec3(0)) {
        for (int i = 0; i < 10; ++i)
            if (GetDestination(spawnPoint + insideUnitSphere(random) * radius, out)) return true;
    } else {
        glm::vec3 away = here - fleeFrom;
        // Normalising a zero vector would give NaN, so a creature standing exactly on the threat
        // gets no direction and draws points around itself.
        away = glm::dot(away, away) > 0 ? glm::normalize(away) : glm::vec3(0);
        bool anyInRange = false;
        for (int i = 0; i < 10; ++i) {
            // With radius 20 the centre lies 10 units away from the threat and the scatter adds up
            // to 5, so points fall 5 to 15 units from the creature.
            const glm::vec3 c = here + away * radius * 0.5f + insideUnitSphere(random) * radius * 0.25f;
            // Keeps the flight inside the spawn area. A rejected point still uses up one of the
            // ten tries.
            if (glm::distance(c, spawnPoint) > radius) continue;
            anyInRange = true;
            if (GetDestination(c, out)) return true;
        }
        // The zero vector selects the wandering branch, so this calls itself once at most.
        if (anyInRange) return GetRandomDestination(spawnPoint, uniqueId, glm::vec3(0), out);
    }
    // GetDestination would refuse the spawn point as too close here, so the target's position is
    // tried before it.
    if (groundDistanceSqr(here, spawnPoint) < stoppingDistanceToTargetSqr())
        if (engine::GameObject* target = TargetObject.get())
            if (GetDestination(target->transform().position(), out)) return true;
    if (GetDestination(spawnPoint, out)) return true;
    // A zero wander radius samples the spawn point itself, which is sound: only a creature with
    // nowhere to go at all ends here.
    engine::Log::warning("RandomDestination not found: {} {}", t ? t->name : std::string(), uniqueId);
    return false;
}

void AnimalController::SetDestination(const engine::NavMeshPath* found, AnimalState next) {
    engine::NavMeshAgent* a = agent();
    if (!found || !a || !a->isOnNavMesh()) {
        OnBrokenPathFinding();
        return;
    }
    // Copied because found points to a local variable of the caller, while FadeEnd may use the
    // path later.
    path = *found;
    // A creature already on the move keeps its state and clip and just gets the new path, so the
    // walk animation isn't restarted.
    if (state != AnimalState::WALKING && state != AnimalState::CHASE_TO_TARGET) {
        state = next;
        if (AnimalAnimator* an = animator()) an->SetWalk();
    }
    SetPath();
}

void AnimalController::SetPath() {
    engine::NavMeshAgent* a = agent();
    // The mesh is checked again because FadeEnd comes here without passing through SetDestination.
    if (a && a->isOnNavMesh() && a->setPath(path)) {
        if (componentManager && componentManager->snd) componentManager->snd->SetMove(true);
        // FullStop may have halted the agent, and a new path alone isn't relied on to start it
        // again.
        a->resume();
        OnOkPathFinding();
    } else {
        SetIdle();
    }
}

void AnimalController::FadeEnd() {
    // The event counts only in WALK; in another state the stored path is left alone, so a late
    // fade can't restart a creature that has since stopped or died.
    if (state != AnimalState::WALK) return;
    state = AnimalState::WALKING;
    SetPath();
}

void AnimalController::FullStop() {
    if (engine::NavMeshAgent* a = agent(); a && a->isOnNavMesh()) {
        a->stop();
        // The very high acceleration lasts until SwitchToWalk or SwitchToRun sets a normal one.
        a->acceleration = 999;
    }
}

void AnimalController::ResetPath() {
    if (engine::NavMeshAgent* a = agent(); a && a->isOnNavMesh()) a->resetPath();
}

float AnimalController::RemainingDistance() {
    engine::NavMeshAgent* a = agent();
    // Zero stands for no path as well as for having arrived.
    return a && a->hasPath() ? a->remainingDistance() : 0;
}

void AnimalController::OnBrokenPathFinding() {
    SetIdle();
}

// Resting --------------------------------------------------------------------------------------

void AnimalController::SetIdle() {
    if (componentManager && componentManager->snd) {
        componentManager->snd->Stand();
        componentManager->snd->SetMove(false);
    }
    FullStop();
    state = AnimalState::IDLE;
    const NPCTemplate* t = getTemplate();
    // In water the body may be moved by a tween with the agent off. The tween must end and the
    // agent come back on, or later moves would find no working agent. The short pause lets the
    // creature act again almost at once.
    if (t && t->tame.InWater()) {
        StopTweens();
        m_waterChase = false;
        int_actionTime = 0.1f;
        if (engine::NavMeshAgent* a = agent()) a->setEnabled(true);
    } else {
        // On land the creature rests for a drawn number of seconds, which also holds back
        // MoveToTarget for that long.
        int_actionTime = float(engine().random().range(3, 5));
    }
    ResetPath();
    if (AnimalAnimator* an = animator()) an->SetIdle();
}

// Walks to the food first if it is farther than STOPPING_DISTANCE, and the meal then starts on a
// later call. Without an attractor the creature eats where it stands.
void AnimalController::SetEat() {
    if (AnimalAttractor* food = currentAttractor.get()) {
        const glm::vec3 at = food->transform().position();
        if (glm::distance(at, transform().position()) > STOPPING_DISTANCE) {
            MoveToPoint(at, false);
            return;
        }
        TurnTo(at, 0.5f);
    }
    if (componentManager && componentManager->snd) componentManager->snd->SetMove(false);
    // Repeated calls during a meal stop here, so the timer isn't drawn again and the meal isn't
    // prolonged.
    if (state == AnimalState::EAT) return;
    state = AnimalState::EAT;
    int_actionTime = float(engine().random().range(5, 10));
    ResetPath();
    if (AnimalAnimator* an = animator()) an->SetEat();
}

// Attack cycle ---------------------------------------------------------------------------------

void AnimalController::AttackTarget() {
    // Meant to be called repeatedly: it turns the creature until the target is less than 30
    // degrees off its forward direction, and then attacks once the timer has run out.
    engine::GameObject* target = TargetObject.get();
    if (!target) return;
    const glm::vec3 to = target->transform().position() - transform().position();
    const float angle = std::abs(MSystem::Utility::MyUtils::AngleAroundAxisZ(transform().forward(), to));
    attackAngle = 30;
    if (angle >= attackAngle) {
        // Ends the previous turn before a new one starts, as relative turns running together would
        // add up and overshoot.
        StopTweens();
        engine::NavMeshAgent* a = agent();
        const float turning = a && a->angularSpeed > 0 ? a->angularSpeed : 120;
        glm::vec3 look = target->transform().position();
        look.y = transform().position().y;
        // Takes 0.3 of the time the agent's turn rate would need: 90 degrees at 100 per second
        // gives 0.27 s.
        TurnTo(look, angle / turning * 0.3f);
    } else if (int_actionTime <= 0) {
        SetAttack();
    }
}

// Returns false and changes nothing when the way to the target is blocked. The timer isn't set
// here but in OnAttackStart, when the clip's event arrives.
bool AnimalController::SetAttack() {
    if (!CheckCanAttack()) return false;
    state = AnimalState::ATTACK_TARGET;
    ResetPath();
    if (AnimalAnimator* an = animator()) an->SetAttack();
    return true;
}

// Casts a ray from the creature to its target and reports whether something solid stands between
// them. Underwater creatures skip the test, and without a physics world nothing counts as
// blocking.
bool AnimalController::CheckCanAttack() {
    engine::GameObject* target = TargetObject.get();
    if (!target) return false;
    const NPCTemplate* t = getTemplate();
    if (t && t->tame.canUnderwater) return true;
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return true;
    // Raises both ends off the ground so that the floor doesn't block the ray: a stopping distance
    // of 2 lifts them by 1.
    const float lift = STOPPING_DISTANCE * 0.5f;
    const glm::vec3 from = transform().position() + transform().up() * lift;
    const glm::vec3 to = target->transform().position() + target->transform().up() * lift;
    const float length = glm::distance(from, to);
    // Both ends coincide, and the division below would have no direction to give.
    if (length <= 0) return true;
    // Kept between calls so that its memory is reused.
    thread_local std::vector<engine::RaycastHit> hits;
    physics->raycastAll({from, (to - from) / length}, length, hits);
    for (const engine::RaycastHit& h : hits) {
        if (h.collider && &h.collider->gameObject() == &gameObject()) continue; // its own body
        const std::string& tag = h.tag();
        // The target's tag is compared, not the object, so others with the same tag don't block
        // the attack either.
        if (tag == "Player" || h.name() == "AutoTarget" || tag == target->tag() || tag == "Water") continue;
        if (h.collider && h.collider->isTrigger()) continue;
        return false;
    }
    return true;
}

void AnimalController::OnAttackStart() {
    AnimalAnimator* an = animator();
    // Read while the attack clip is being entered, when GetClipLenght prefers the coming state
    // over the current one.
    ATTACK_SPEED = an ? an->GetClipLenght() : 1;
    const auto defaults = ParseObjects::instance().defaultValue();
    const float delay = defaults ? defaults->NPC_ATTACK_DELAY : 0;
    // Rounded up to whole seconds: a clip of 1.4 s with a delay of 800 gives 2.2, so the next
    // attack waits 3 s.
    int_actionTime = std::ceil(ATTACK_SPEED + delay / 1000);
    if (componentManager && componentManager->snd) {
        componentManager->snd->Attack();
        componentManager->snd->SetMove(false);
    }
    FullStop();
}

void AnimalController::OnAttack() {
    // The clip's event can still arrive after SetDie, and the idle call below would then replace
    // the death state in the animator.
    if (isDie) return;
    // Only the animator goes idle; state remains ATTACK_TARGET, so the attack cycle can go on.
    if (AnimalAnimator* an = animator()) an->SetIdle();
    if (engine::GameObject* t = TargetObject.get())
        if (auto* other = t->getComponent<AnimalController>()) other->OnInitAttacked();
}

// Called on the target by the attacker's OnAttack. It changes the gait alone, so a creature
// already walking continues on its path at running speed.
void AnimalController::OnInitAttacked() {
    const NPCTemplate* t = getTemplate();
    if (!t || t->ai.type != NPCAIEnum::RUNAWAY) return;
    if (state == AnimalState::IDLE || state == AnimalState::WALK || state == AnimalState::WALKING ||
        state == AnimalState::STUN)
        SwitchToRun();
}

void AnimalController::OnAttacked() {
    const NPCTemplate* t = getTemplate();
    if (!t || t->ai.type != NPCAIEnum::RUNAWAY) return;
    // A resting or walking creature is stunned when the draw is above 0.2, about four times in
    // five for an even draw from 0 to 1. One that is chasing, attacking or eating isn't.
    if ((state == AnimalState::IDLE || state == AnimalState::WALK || state == AnimalState::WALKING ||
         state == AnimalState::STUN) &&
        engine().random().value() > 0.2f)
        Stun(1.2f);
}

void AnimalController::Stun(float seconds) {
    int_actionTime = 0;
    SetIdle();
    // Must follow SetIdle, which sets both the state and the timer itself; in the other order the
    // stun would be lost. Update counts the time down and returns to idle.
    state = AnimalState::STUN;
    int_actionTime = seconds;
    if (componentManager && componentManager->snd) componentManager->snd->Death();
}

// Other steps ----------------------------------------------------------------------------------

void AnimalController::SelectStartBehavior() {
    SetIdle();
}

void AnimalController::SetDie() {
    if (componentManager && componentManager->snd) {
        componentManager->snd->Death();
        componentManager->snd->SetMove(false);
    }
    isDie = true;
    state = AnimalState::DIE;
    // Has to come before the sinking tween below, because it ends the tweens of this object.
    StopTweens();
    m_waterChase = false;
    ResetPath();
    if (AnimalAnimator* an = animator()) an->SetDie();
    const NPCTemplate* t = getTemplate();
    if (t && t->tame.InWater()) {
        // Switched off after ResetPath, which needs an agent on the mesh, and before the tween, so
        // that the agent doesn't hold the body at its height.
        if (engine::NavMeshAgent* a = agent()) a->setEnabled(false);
        engine::Transform& tr = transform();
        // After 2 seconds the body sinks 50 units in 5 seconds, a steady 10 units per second.
        engine::Tweens::of(engine())
            .move(tr, tr.position() - glm::vec3(0, 50, 0), 5)
            ->setDelay(2)
            .setEase(engine::Ease::Linear);
    }
}

// Chases in a straight line with a tween instead of a path. It is meant to be called again and
// again: each time the timer has run out, the tween is replaced by one aimed at the target's
// present position.
void AnimalController::WalkToTargetInWater() {
    engine::GameObject* target = TargetObject.get();
    if (!target) return;
    const glm::vec3 here = transform().position();
    const glm::vec3 there = target->transform().position();
    const float d = glm::distance(here, there);
    // Tested before the timer, so the chase ends on arrival even in the middle of a wait. SetIdle
    // turns the agent back on.
    if (d < STOPPING_DISTANCE) {
        m_waterChase = false;
        StopTweens();
        SetIdle();
        return;
    }
    if (int_actionTime > 0) return;
    m_waterChase = false;
    StopTweens();
    int_actionTime = 1;
    // The agent and the tween would otherwise both move the same transform.
    if (engine::NavMeshAgent* a = agent()) a->setEnabled(false);
    if (componentManager && componentManager->snd) componentManager->snd->SetRun(true);
    const NPCTemplate* t = getTemplate();
    const float speed = t && t->stats.run_speed > 0 ? float(t->stats.run_speed) : 1;
    // Dividing distance by speed keeps the pace constant: 12 units at speed 4 take 3 seconds,
    // though a later call may replace the tween sooner.
    engine::Tweens::of(engine()).move(transform(), there, d / speed)->setEase(engine::Ease::Linear);
    m_waterLook = there;
    m_waterChase = true;
}

void AnimalController::OnPatMe() {
    if (!componentManager) return;
    if (engine::ParticleSystem* hearts = componentManager->patParticles) hearts->Play();
    if (componentManager->snd) componentManager->snd->Stand();
}

// Turns around the vertical axis only. With zero seconds it sets the rotation at once and clears
// pitch and roll; otherwise it starts a tween and returns.
void AnimalController::TurnTo(const glm::vec3& point, float seconds) {
    glm::vec3 to = point - transform().position();
    to.y = 0;
    // A point directly above, below or at the creature gives no heading, so the rotation stays.
    if (glm::dot(to, to) < 1e-6f) return;
    // Zero degrees faces +z and 90 faces +x, which is why x comes first.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    if (seconds <= 0) {
        transform().setEulerAngles({0, yaw, 0});
        return;
    }
    const glm::vec3 now = transform().eulerAngles();
    // Picks the shorter way round: from 350 to 10 the result is 20, not -340. The tween is
    // relative, so it needs this difference and not the final angle.
    float delta = std::fmod(yaw - now.y + 540.0f, 360.0f) - 180.0f;
    engine::Tweens::of(engine()).localRotate(transform(), {0, delta, 0}, seconds)->setRelative(true);
}

void AnimalController::StopTweens() {
    // Ends turns as well as water movement, so callers that still want either must start it again
    // afterwards.
    engine::Tweens::of(engine()).kill(&gameObject());
}

void AnimalController::OnEnable() {
    // Clears the death flag for an object that is switched on again; state isn't changed here.
    isDie = false;
}

void AnimalController::OnDisable() {
    // Forgets the food, so a creature enabled later doesn't walk to an old attractor.
    currentAttractor = nullptr;
}

void AnimalController::Update() {
    const float dt = engine().time().deltaTime();
    if (state == AnimalState::STUN) {
        // Update itself counts the timer down only during a stun.
        int_actionTime -= dt;
        if (int_actionTime <= 0) {
            int_actionTime = 0;
            SetIdle();
        }
    }
    if (forcedMoveTime > 0) {
        // Moves the transform directly, without path or agent. The state isn't changed; just the
        // clip shows walking until the time is used up, then idle.
        transform().setPosition(transform().position() + transform().forward() * dt * kForcedMoveSpeed);
        forcedMoveTime -= dt;
        if (AnimalAnimator* an = animator()) forcedMoveTime > 0 ? an->SetWalk() : an->SetIdle();
    }
    if (m_waterChase) {
        const glm::vec3 to = m_waterLook - transform().position();
        // Close to the remembered point there is no direction left, and normalising would fail.
        if (glm::dot(to, to) > 1e-6f) {
            const glm::quat want = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
            // Turns by a share of dt per frame, 2% at 0.02 s, so the body swings round gradually
            // while the tween moves it. The cap keeps a long frame from turning past the goal.
            transform().setRotation(glm::slerp(transform().rotation(), want, std::min(1.0f, dt)));
        }
    }
    // Comes last, so it sees a stun that has just ended as idle.
    Tick();
}

// Handles the clip events that steer behaviour, plus the wing sound. Other names are ignored here;
// steps, roars and chewing are dealt with in AnimalAnimator.
void AnimalController::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string& f = event.functionName();
    if (f == "OnAttackStart")
        OnAttackStart();
    else if (f == "OnAttack")
        OnAttack();
    else if (f == "FadeEnd")
        FadeEnd();
    else if (f == "PlayWingSND" && componentManager && componentManager->snd)
        componentManager->snd->Wings();
}
