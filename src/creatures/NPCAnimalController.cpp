/*
 * Runs a wild creature as a small state machine on top of AnimalController. Enabling resets the
 * battle state and subscribes to events; the first Tick picks a start behaviour, and later ones
 * drive UpdateAI on a fixed period while the action timer counts down by frame. Each AI step
 * refreshes the target first, then attacks, chases, flees or falls back to a random action. Hits
 * arrive as events and set the battle flag and timer, which the AI step reads and wears down. The
 * flyer replaces only the choice of random action.
 */
#include "creatures/NPCAnimalController.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalAttractor.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalFlying.h"
#include "creatures/AnimalLedger.h"
#include "creatures/AnimalObject.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/BattleDetector.h"
#include "creatures/CreatureBites.h"
#include "creatures/NPCCollection.h"
#include "creatures/NPCSound.h"
#include "creatures/PanelAnimalIndicators.h"

#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "world/PullObjects.h"
#include "world/WorldCell.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"

namespace {

// Swimming on the surface counts the same as diving. Without a player or a character the answer is
// false, so land creatures chase as on dry ground.
bool playerInWater() {
    const UserControlPerson* p = UserControlPerson::instance();
    const ThirdPersonCharacter* c = p ? p->m_Character : nullptr;
    return c && (c->underWater || c->onWater);
}

} // namespace

// The base call comes first because UpdateSpawnPoint reads the template through getTemplate() and
// does nothing without one.
void NPCAnimalController::SetTemplate(const NPCTemplate* npc) {
    AnimalController::SetTemplate(npc);
    inBattle = false;
    if (!animalObject) animalObject = gameObject().getComponent<AnimalObject>();
    if (animalObject)
        attackAnimal = AnimalLedger::Instance().GetAnimal(animalObject->uniqueId, animalObject->typeId);
    UpdateSpawnPoint();
    SwitchToWalk();
}

void NPCAnimalController::UpdateSpawnPoint() {
    const NPCTemplate* t = getTemplate();
    if (!t) return;
    const glm::vec3 here = transform().position();
    auto* nav = engine().system<engine::Navigation>();
    engine::NavMeshHit hit;
    // A wander radius of 0 finds nothing: such a creature keeps to where it stands.
    const float reach = t->properties.spawn_radius > 0 ? float(t->properties.spawn_radius) : kSampleDistance;
    // The search starts where the creature stands now, so a later call can move the centre of its
    // wander area. When the search fails, an earlier SpawnPoint stays; the zero vector marks one
    // that was not set yet and takes the current position.
    if (nav && nav->samplePosition(here, reach, engine::NavMeshAreas::kAllAreas, hit))
        SpawnPoint = hit.position;
    else if (SpawnPoint == glm::vec3(0))
        SpawnPoint = here;
}

void NPCAnimalController::OnEnable() {
    AnimalController::OnEnable();
    inBattle = false;
    lastInBattleTimer = 0;
    // Makes the next Tick choose a start behaviour again, so an object that is disabled and
    // enabled once more begins afresh.
    behaviorSet = false;
    animalObject = gameObject().getComponent<AnimalObject>();
    UpdateSpawnPoint();
    Events::instance().AddListener(this, &NPCAnimalController::ActionPlayerDie);
    Events::instance().AddListener(this, &NPCAnimalController::ActionAttackUniqueObject);
}

void NPCAnimalController::OnDisable() {
    AnimalController::OnDisable();
    Events::instance().RemoveListener(this, &NPCAnimalController::ActionPlayerDie);
    Events::instance().RemoveListener(this, &NPCAnimalController::ActionAttackUniqueObject);
}

// Clears only the flags. The next full AI step sets inDanger again from the auto target, but an
// INDIFFERENT kind gets no target once inBattle is false.
void NPCAnimalController::ActionPlayerDie(const EventPlayerDie&) {
    inDanger = false;
    inBattle = false;
}

void NPCAnimalController::ActionAttackUniqueObject(const EventAttackUniqueObject& e) {
    // The event is heard by every enabled controller, so each one reacts only to hits on its own
    // object.
    if (!animalObject || e.u_obj != animalObject) return;
    // Read before the flag is set: only the first hit of a battle plays the sound here, stuns and
    // starts the run. Later hits just renew the three seconds.
    const bool wasInBattle = inBattle;
    if (!wasInBattle && componentManager && componentManager->snd) componentManager->snd->GetDamage();
    inBattle = true;
    lastInBattleTimer = kBattleSeconds;
    if (!wasInBattle) {
        // Needs inBattle to be true already, or an INDIFFERENT kind would get no target from its
        // first hit.
        UpdateInDanger();
        Stun(kFirstHitStun);
        SwitchToRun();
    }
    // The action time is zeroed after SetIdle, so no idle wait is left to hold back the next
    // random action.
    if (state == AnimalState::IDLE || state == AnimalState::EAT || state == AnimalState::SLEEP ||
        state == AnimalState::WALK || state == AnimalState::WALKING) {
        SetIdle();
        int_actionTime = 0;
    }
}

void NPCAnimalController::UpdateInDanger() {
    const NPCTemplate* t = getTemplate();
    // This exit leaves TargetObject as it was, so a reader must check inDanger before using the
    // target, as UpdateAI does.
    if (MyPlayer::instance().tutorial.isEnable || (t && t->ai.type == NPCAIEnum::INDIFFERENT && !inBattle)) {
        inDanger = false;
        return;
    }
    engine::GameObject* target = componentManager && componentManager->autoTarget
                                     ? componentManager->autoTarget->GetTaret(-1)
                                     : nullptr;
    SetTarget(target);
    inDanger = target != nullptr;
}

// Flees by picking a random point around spawnPoint; the target's own position plays no part here.
// A walk with more than 1 unit left is finished first. In battle the next point is chosen at once,
// so the creature keeps moving; otherwise it waits until int_actionTime runs out.
void NPCAnimalController::MoveFromTarget(const glm::vec3& spawnPoint, std::int32_t uniqueId) {
    if (state == AnimalState::WALK) return;
    if (state == AnimalState::WALKING && RemainingDistance() > 1) return;
    if (lastInBattleTimer > 0)
        MoveToRandomPoint(spawnPoint, uniqueId, true);
    else if (int_actionTime <= 0)
        MoveToRandomPoint(spawnPoint, uniqueId, false);
}

void NPCAnimalController::StartWander() {
    MoveToRandomPoint(SpawnPoint, animalObject ? animalObject->uniqueId : 0, false);
}

void NPCAnimalController::SelectRandomAction() {
    // The upper bound is exclusive, so the draw is 1 to 4: idle three times in four, wander once.
    if (engine().random().range(1, 5) <= 3)
        SetIdle();
    else
        StartWander();
}

void NPCAnimalController::OnAttack() {
    AnimalController::OnAttack();
    engine::GameObject* target = TargetObject.get();
    const NPCTemplate* t = getTemplate();
    // The base attack has already run by now; without a target or template, or once dead, it just
    // deals no bite.
    if (!target || !t || isDie) return;
    if (target->tag() == "Player") {
        CreatureBites::Current().BitePlayer(animalObject, float(t->stats.attack));
        // Only a bite on the player is reported to the battle detector; a bite on a pet is not.
        if (BattleDetector* b = BattleDetector::Instance()) b->OnNPCAttacking();
    } else if (target->tag() == "PlayerPet") {
        CreatureBites::Current().BitePet(animalObject, float(t->stats.attack));
    }
}

void NPCAnimalController::OnAttacked() {
    AnimalController::OnAttack();
    if (inBattle && engine().random().range(0, 3) == 0 && componentManager && componentManager->snd &&
        !componentManager->snd->AttackPlaying())
        componentManager->snd->GetDamage();
}

void NPCAnimalController::SelectStartBehavior() {
    const NPCTemplate* t = getTemplate();
    AnimalAnimator* an = animator();
    // About three in ten living carnivores with an eating animation start at a carcass; the others
    // start idle.
    if (isDie || engine().random().value() <= 0.7f || !an || !an->haveEatAnim || !t || !t->ai.carnivore) {
        SetIdle();
        return;
    }
    engine::GameObject* prey = PullObjects::Get("Pray");
    if (!prey) return;
    engine::Transform& p = prey->transform();
    p.setParent(transform().parent(), false);
    // Places the carcass at nine tenths of the stopping distance ahead, within reach, and one unit
    // up: a distance of 5 puts it 4.5 ahead.
    p.setPosition(transform().position() + transform().forward() * stoppingDistanceToTarget() * 0.9f +
                  transform().up());
    auto* food = prey->getComponent<AnimalAttractor>();
    if (auto* u = prey->getComponent<UniqueObject>()) {
        u->myCell = animalObject ? animalObject->myCell : nullptr;
        u->SpawnObject();
        if (u->myCell) u->SetDynamicId();
    } else {
        prey->setActive(true);
    }
    // While this is set, RandomAction goes on eating instead of wandering.
    currentAttractor = food;
    // The target search radius becomes four times the stopping distance, so 3 gives 12.
    if (componentManager && componentManager->autoTarget)
        componentManager->autoTarget->SetRadius(4.0f * float(t->properties.stopping_distance));
    TurnTo(p.position(), 0);
    SetEat();
}

void NPCAnimalController::Tick() {
    if (!behaviorSet) {
        SelectStartBehavior();
        behaviorSet = true;
    }
    TimedUpdate::CreateAndUpdate(
        m_aiUpdate, kAiPeriod, [this] { UpdateAI(); }, false);
    const float dt = engine().time().deltaTime();
    // Counts down every frame, not by the AI period, so the AI step only has to test whether it
    // has run out.
    if (int_actionTime > 0) int_actionTime -= dt;
}

void NPCAnimalController::UpdateAI() {
    const NPCTemplate* t = getTemplate();
    // Returns before the battle countdown at the end, so time spent stunned does not use up battle
    // time.
    if (isDie || state == AnimalState::STUN || !t) return;
    engine::NavMeshAgent* a = agent();
    // A creature without an enabled mesh agent goes on only if its kind can move under water.
    if ((!a || !a->enabled()) && !t->tame.canUnderwater) return;
    UpdateInDanger();
    if (AnimalAnimator* an = animator()) an->inDanger = inDanger;
    // Reaching the end of a run ends the battle early: the countdown below then clears inBattle in
    // this same step.
    if (state == AnimalState::WALKING && RemainingDistance() <= 0) lastInBattleTimer = 0;
    const std::int32_t uid = animalObject ? animalObject->uniqueId : 0;
    engine::GameObject* target = inDanger ? TargetObject.get() : nullptr;
    if (target) {
        const glm::vec3 d = target->transform().position() - transform().position();
        dist = glm::dot(d, d);
        const NPCAIEnum ai = t->ai.type;
        // Both sides are squared. With a squared stopping distance of 4 the attack starts at 4.4
        // or less, about 2.1 units, so a small drift does not break it off.
        if (ai != NPCAIEnum::SHY && ai != NPCAIEnum::RUNAWAY &&
            stoppingDistanceToTargetSqr() * 1.1f >= dist) {
            AttackTarget();
        } else if (state == AnimalState::WALKING && RemainingDistance() <= 0) {
            SetIdle();
        } else if (ai == NPCAIEnum::AGGRESSIVE || ai == NPCAIEnum::GUARD ||
                   (ai == NPCAIEnum::INDIFFERENT && inBattle)) {
            // Water matters only when the target is the player. Underwater kinds and swimmers
            // chase while the player is in water, land kinds while the player is out of it, and
            // bottom walkers in both cases; otherwise the creature retreats to its wander area.
            // The order counts: canUnderwater is tested before canSwim, and canSwim before
            // canBottom.
            const bool water = playerInWater();
            if (target->tag() != "Player")
                MoveToTarget(true);
            else if (t->tame.canUnderwater)
                water ? WalkToTargetInWater() : MoveFromTarget(SpawnPoint, uid);
            else if (t->tame.canSwim)
                water ? MoveToTarget(true) : MoveFromTarget(SpawnPoint, uid);
            else if (t->tame.canBottom)
                MoveToTarget(true);
            else
                !water ? MoveToTarget(true) : MoveFromTarget(SpawnPoint, uid);
        } else {
            // SHY and RUNAWAY kinds come here even when the target is within reach, because the
            // attack test leaves them out.
            MoveFromTarget(SpawnPoint, uid);
        }
    } else {
        RandomAction();
    }
    // The battle wears off by the AI period, so it lasts its seconds whatever the frame rate.
    lastInBattleTimer -= kAiPeriod;
    // Three seconds at 0.1 per step last about 30 steps. The clamp keeps the timer from sinking
    // below zero in peace.
    if (lastInBattleTimer <= 0) {
        lastInBattleTimer = 0;
        inBattle = false;
    }
}

void NPCAnimalController::RandomAction() {
    if (state == AnimalState::WALK) return;
    engine::NavMeshAgent* a = agent();
    // Arrival is judged by the agent's own stopping distance, so a walk that ends slightly short
    // of its point still counts as finished.
    if (state == AnimalState::WALKING && a && RemainingDistance() > a->stoppingDistance) return;
    if (int_actionTime > 0) return;
    const NPCTemplate* t = getTemplate();
    if (currentAttractor) {
        // Food comes before the guard rule, so a GUARD with an attractor eats; without one it
        // stands idle unless it can fly.
        SetEat();
    } else if (t && t->ai.type == NPCAIEnum::GUARD && !t->tame.can_fly) {
        SetIdle();
    } else {
        SelectRandomAction();
    }
}

void NPCAnimalController::UpdateDinoIndicators(const glm::vec3& viewer) {
    if (!animalObject) return;
    // Looked up again on each call and before the panel test, so attackAnimal stays current even
    // for a creature without a panel.
    attackAnimal = AnimalLedger::Instance().GetAnimal(animalObject->uniqueId, animalObject->typeId);
    const NPCTemplate* t = getTemplate();
    if (!componentManager || !componentManager->AnimalIndicators || !t) return;
    componentManager->AnimalIndicators->SetIndicatorState(glm::distance(viewer, transform().position()),
                                                          state, t->ai.type, attackAnimal, t->stats.max_hp);
}

// Flyer ----------------------------------------------------------------------------------------

void NPCFlyAnimalController::SelectRandomAction() {
    // Draws 1 to 4: idle for 1 and 2, take off for 3, walk for 4. The walk resets the run sound
    // and speed first, so a past run does not carry over.
    const int pick = engine().random().range(1, 5);
    if (pick <= 2) {
        SetIdle();
    } else if (pick == 3) {
        SetFly();
    } else {
        if (componentManager && componentManager->snd) componentManager->snd->SetRun(false);
        const NPCTemplate* t = getTemplate();
        if (engine::NavMeshAgent* a = agent(); a && t) a->speed = float(t->stats.walk_speed);
        MoveToRandomPoint(SpawnPoint, animalObject ? animalObject->uniqueId : 0, false);
    }
}

void NPCFlyAnimalController::SetFly() {
    if (componentManager && componentManager->animalFlying) componentManager->animalFlying->setEnabled(true);
}
