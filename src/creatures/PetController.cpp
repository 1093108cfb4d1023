/*
 * Drives the player's creature in two modes that share one body. On foot, Tick runs the timed
 * UpdateAI, which follows, fights, flees or warps. Ridden, Tick steps aside and FixedUpdate moves
 * the body from input, with the water check choosing between UpdateVelocity and Swim. UpdateRiding
 * has to run after isRiding changes, as it hands the body from the navigation agent to the
 * character controller or back. PetDie can end the pet in the middle of a step, so code that calls
 * it returns without moving the body further.
 */
#include "creatures/PetController.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/BattleDetector.h"
#include "creatures/NPCSound.h"
#include "creatures/PanelAnimalIndicators.h"
#include "creatures/PanelInteractionRide.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PlayerPetColors.h"

#include "player/MyPlayer.h"
#include "player/PlayerRig.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "base/UniqueObject.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Ignores height and skips the root: offsets of 3 and 4 give 25, to be compared with squared
// limits.
float groundDistanceSqr(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Brings an angle into -180 to 180 so that turns take the short way: 270 becomes -90 and -190
// becomes 170.
float fold(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// The clamp keeps a long time step from overshooting: with t above 1 the result is b.
float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Degrees around up from one direction to another, positive clockwise seen from above.
float signedYaw(const glm::vec3& from, const glm::vec3& to) {
    // The arguments are x then z, so 0 degrees is +z and +x is 90. Turning from (0,0,1) to (1,0,0)
    // gives +90.
    const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
    return fold(glm::degrees(b - a));
}

} // namespace

namespace {
bool riderRuns() {
    const UserControlPerson* control = UserControlPerson::instance();
    return control && control->isRunning;
}
} // namespace

bool PetController::ridden() const {
    return PetKeeper::Instance().pet.isRiding;
}

// Positive is up and negative is down, in flight and in water alike; without an input system it
// reads 0.
float PetController::FlyingAxis(const engine::Engine& e) {
    const engine::Input* in = e.system<engine::Input>();
    return in ? in->getAxis(PanelInteractionRide::FLYING_AXIS_NAME) : 0;
}

void PetController::SetTemplate(const NPCTemplate* npc) {
    AnimalController::SetTemplate(npc);
    if (!npc) return;
    if (componentManager && componentManager->autoTarget)
        componentManager->autoTarget->SetRadius(float(npc->properties.danger_distance) * 2);
    if (componentManager && (npc->tame.canUnderwater || npc->tame.canSwim || npc->tame.canBottom))
        componentManager->DecreaseCharacterControllerRadius(4);
    _waterLine = 0;
    if (componentManager && componentManager->AnimalIndicators)
        componentManager->AnimalIndicators->gameObject().setActive(false);
}

void PetController::OnEnable() {
    AnimalController::OnEnable();
    Events& bus = Events::instance();
    bus.AddListener<EventAttackUniqueObject>(this, &PetController::AttackUniqueObjectListener);
    bus.AddListener<EventPlayerAttacked>(this, &PetController::PlayerAttackedListener);
    bus.AddListener<EventAnimalDespawn>(this, &PetController::ActionAnimalDespawnListener);
    cc = gameObject().getComponent<engine::CharacterController>();
    CheckWaterStatus(0);
}

// Mirrors OnEnable: the bus is given this object, so a listener added there and not removed here
// would still be called while disabled.
void PetController::OnDisable() {
    AnimalController::OnDisable();
    Events& bus = Events::instance();
    bus.RemoveListener<EventAttackUniqueObject>(this, &PetController::AttackUniqueObjectListener);
    bus.RemoveListener<EventPlayerAttacked>(this, &PetController::PlayerAttackedListener);
    bus.RemoveListener<EventAnimalDespawn>(this, &PetController::ActionAnimalDespawnListener);
}

// Puts the creature in battle and remembers the opponent's id, 0 when the event names none. A
// later attack replaces the opponent.
void PetController::AttackUniqueObjectListener(const EventAttackUniqueObject& e) {
    inBattle = true;
    _uniqueObject = e.u_obj ? e.u_obj->uniqueId : 0;
}

void PetController::PlayerAttackedListener(const EventPlayerAttacked& e) {
    inBattle = true;
    _uniqueObject = e.u_obj ? e.u_obj->uniqueId : 0;
}

void PetController::ActionAnimalDespawnListener(const EventAnimalDespawn& e) {
    // Just the remembered opponent's despawn ends the battle; other despawns are ignored, and id 0
    // matches none.
    if (_uniqueObject == 0 || e.objectUniqueId != _uniqueObject) return;
    inBattle = false;
    _uniqueObject = 0;
}

// Runs the creature on foot. The AI decides at intervals, while the bite it asked for is tried on
// each Tick until a later decision clears biting.
void PetController::Tick() {
    if (ridden()) return;
    TimedUpdate::CreateAndUpdate(
        aiUpdate, kAiPeriod, [this] { UpdateAI(); }, false);
    if (int_actionTime <= 0)
        isBusy = false;
    else
        int_actionTime -= engine().time().deltaTime();
    if (biting) AttackTarget();
}

// On foot ------------------------------------------------------------------------------------

void PetController::UpdateAI() {
    if (state == AnimalState::DIE) return;
    engine::GameObject* p = player.get();
    const NPCTemplate* t = getTemplate();
    if (!t) return;
    // Without a player the distance counts as 0, so neither the warp nor the return below is
    // triggered.
    const float d2 = p ? groundDistanceSqr(transform().position(), p->transform().position()) : 0;
    if (d2 >= MAX_DIST_SQR) {
        const PetSurroundings::Player who = PetSurroundings::Current().player();
        const bool playerInWater = who.underWater || who.onWater;
        // A water creature warps just to a player in water, and a land creature to one out of
        // water unless canBottom is set. When the surroundings do not fit, the pet is sent away
        // instead.
        const bool warps = t->tame.InWater() ? playerInWater : (!playerInWater || t->tame.canBottom);
        if (warps)
            Warp();
        else
            PetKeeper::Instance().pet.PetDie();
        return;
    }
    // Too far from the player, an attack or chase is dropped. The pass goes on, so the behaviour
    // chosen below can still set another target.
    if (d2 > RETURN_DIST_SQR &&
        (state == AnimalState::ATTACK_TARGET || state == AnimalState::CHASE_TO_TARGET))
        FollowPlayer();
    if (AnimalAnimator* an = animator()) an->inDanger = true;
    // A creature that cannot attack is handled by Shy whatever its pet type is.
    if (!t->tame.can_attack) {
        Shy();
        return;
    }
    switch (PetKeeper::Instance().pet.type) {
    case PlayerPetType::AGGRESSIVE:
        Aggressive();
        break;
    case PlayerPetType::INDIFFERENT:
        Indifferent();
        break;
    case PlayerPetType::GUARD:
        Guard();
        break;
    }
}

// Makes the player the target and picks a pace by distance: at 120 it runs, at 70 it moves without
// running if that is beyond STOPPING_DISTANCE, and at 30 it idles. SetIdle is skipped when the
// creature already idles.
void PetController::FollowPlayer() {
    engine::GameObject* p = player.get();
    if (!p) return;
    SetTarget(p);
    const float d = glm::distance(transform().position(), p->transform().position());
    if (d > 100) {
        MoveToTarget(false);
        SwitchToRun();
    } else if (d > 50 && d > STOPPING_DISTANCE) {
        MoveToTarget(false);
    } else if (state != AnimalState::IDLE) {
        SetIdle();
    }
}

void PetController::Aggressive() {
    if (componentManager && componentManager->autoTarget)
        SetTarget(componentManager->autoTarget->GetTaret(RETURN_DIST_SQR));
    // Cleared on each pass and set again only within reach, so Tick stops biting once a pass finds
    // the target gone.
    biting = false;
    engine::GameObject* target = TargetObject.get();
    if (!target) {
        FollowPlayer();
        return;
    }
    dist = glm::distance2(transform().position(), target->transform().position());
    const NPCTemplate* t = getTemplate();
    // Both sides are squared distances, so the factors act on the square. A squared stopping
    // distance of 100 gives 110, about 10.5 instead of 10; canUnderwater doubles it to 220, about
    // 14.8.
    float reach = stoppingDistanceToTargetSqr() * 1.1f;
    if (t && t->tame.canUnderwater) reach *= 2;
    if (dist <= reach) {
        biting = true;
    } else if (engine::NavMeshAgent* a = agent(); state != AnimalState::WALKING || (a && a->hasPath())) {
        MoveToTarget(true);
    } else {
        SetIdle();
    }
}

void PetController::Guard() {
    // inBattle is set by the attack listeners and cleared when the opponent despawns.
    if (inBattle)
        Aggressive();
    else
        FollowPlayer();
}

void PetController::Shy() {
    engine::GameObject* target = TargetObject.get();
    engine::GameObject* p = player.get();
    // FollowPlayer makes the player the target, so the player has to be excluded here or the
    // creature would flee from its owner.
    if (inBattle && target && target != p) {
        MoveFromTarget(target->transform().position(), 0);
        return;
    }
    FollowPlayer();
}

// Puts the creature behind and to the left of the player, then moves it to a nearby point of the
// navigation mesh if one lies within spawn_radius. If none does, it stays at the first point.
void PetController::Warp() {
    engine::GameObject* p = player.get();
    if (!p) return;
    const engine::Transform& pt = p->transform();
    glm::vec3 side = pt.right() + pt.forward();
    // Normalizing a zero vector would give an invalid position, so a fixed direction stands in.
    side = glm::length2(side) > 0 ? glm::normalize(side) : glm::vec3(0, 0, 1);
    glm::vec3 point = pt.position() - side * ESCORT_DIST * 2.0f;
    engine::NavMeshAgent* a = agent();
    if (a) a->warp(point);
    const NPCTemplate* t = getTemplate();
    if (auto* nav = engine().system<engine::Navigation>(); nav && t) {
        engine::NavMeshHit hit;
        if (nav->samplePosition(point, float(t->properties.spawn_radius), engine::NavMeshAreas::kAllAreas,
                                hit)) {
            point = hit.position;
            if (a) a->warp(point);
        }
    }
    // With an agent the warp has already moved the creature; without one the transform is set
    // directly.
    if (!a) transform().setPosition(point);
    forcedMoveTime = 0;
    SetIdle();
}

void PetController::OnBrokenPathFinding() {
    AnimalController::OnBrokenPathFinding();
    // The first two failures are just counted. From the third on, the creature warps if it is more
    // than 125 from the player and the count restarts; nearer than that the count keeps growing,
    // so a later failure beyond 125 warps at once.
    if (stuckTimes < 2) {
        ++stuckTimes;
        return;
    }
    engine::GameObject* p = player.get();
    if (p && glm::distance(transform().position(), p->transform().position()) > 125) {
        Warp();
        stuckTimes = 0;
    } else {
        ++stuckTimes;
    }
}

// Attacks ------------------------------------------------------------------------------------

void PetController::OnAttackStart() {
    AnimalController::OnAttackStart();
    if (ridden())
        if (PanelInteractionRide* ride = PanelInteractionRide::Instance())
            ride->ActionAttackStart(actionTime());
}

void PetController::OnAttack() {
    AnimalController::OnAttack();
    engine::GameObject* target = TargetObject.get();
    if (!CheckCanAttack() || !target) return;
    // Distance is measured again when the blow lands, because the target may have moved since the
    // attack began. The factor 1.2 is slightly wider than the 1.1 that starts a bite in
    // Aggressive.
    dist = glm::distance2(transform().position(), target->transform().position());
    if (dist > stoppingDistanceToTargetSqr() * 1.2f) return;
    if (BattleDetector* battle = BattleDetector::Instance()) battle->OnPetAttacking();
    const NPCTemplate* t = getTemplate();
    // The bite is as long as its clip: the clip's seconds times the creature's attack.
    const float damage = ATTACK_SPEED * float(t ? t->stats.attack : 0);
    MyPlayer::instance().Attack(&target->transform(), damage, "", t ? t->name : std::string());
}

// Riding -------------------------------------------------------------------------------------

void PetController::UpdateRiding() {
    SetIdle();
    levelAngles();
    const bool on = ridden();
    // The controller and the agent take turns: ridden, the controller is on and the agent off, and
    // on foot the reverse. With both on, they would compete for the same transform.
    if (cc) cc->setEnabled(on);
    if (engine::NavMeshAgent* a = agent()) {
        // The path is cleared before the agent is disabled, and only while it stands on the mesh,
        // since these calls need an agent placed there.
        if (on && a->isOnNavMesh()) {
            a->resetPath();
            a->stop();
        }
        a->setEnabled(!on);
    }
    const NPCTemplate* t = getTemplate();
    // A swimmer is taken to be at the surface until the water check decides. If that check finds
    // no water above, the creature is sent away through lose.
    if (t && t->tame.canSwim) onWater = true;
}

// Takes the heading from the current facing and drops pitch and roll. Only the stored angles
// change; applyAngles writes them to the transform.
void PetController::levelAngles() {
    const glm::vec3 f = transform().forward();
    m_yaw = glm::degrees(std::atan2(f.x, f.z));
    m_pitch = m_roll = 0;
}

void PetController::applyAngles() {
    const glm::quat yaw = glm::angleAxis(glm::radians(m_yaw), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(m_pitch), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(m_roll), glm::vec3(0, 0, 1));
    // Applied from the right: roll about the body's length, then pitch, then heading about world
    // up, so banking does not change the heading.
    transform().setRotation(yaw * pitch * roll);
}

void PetController::ResetRotationX() {
    levelAngles();
    applyAngles();
}

void PetController::UpdateColor() {
    PlayerPetColors::Apply(gameObject(), PetKeeper::Instance().pet.color);
}

void PetController::FixedUpdate() {
    const bool on = ridden();
    if (state != AnimalState::DIE && on) UpdateMounted(engine().time().fixedDeltaTime());
    isMounted = on && state != AnimalState::DIE;
}

// Shows the message if a key is given, then ends the pet. Callers must return at once, because the
// creature they were moving is no longer the pet.
void PetController::lose(const char* toastKey) {
    if (toastKey) WorldEvents::SystemMsg(Localization::GetText(toastKey), "");
    PetKeeper::Instance().pet.PetDie();
}

void PetController::UpdateMounted(float dt) {
    if (isBusy || !player.get()) return;
    CheckWaterStatus(dt);
    if (!PetKeeper::Instance().pet.IsInit()) return; // the water check sent it away
    UserControlPerson* control = UserControlPerson::instance();
    ThirdPersonCharacter* rider = control ? control->m_Character : nullptr;
    if (rider) {
        ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance();
        engine::GameObject* camObj = cam ? cam->m_cam.get() : nullptr;
        // The underwater effect follows the camera's height and not the creature's, so it can
        // start while the creature is still at the surface.
        const bool below = camObj && camObj->transform().position().y < _waterLine;
        below ? rider->AddUnderwaterEffect() : rider->RemoveUnderwaterEffect();
    }
    const NPCTemplate* t = getTemplate();
    const bool bottom = t && t->tame.canBottom;
    // Creatures with canBottom walk in water as on land; others swim as soon as they are in or on
    // water.
    if ((!inWater && !onWater) || bottom) {
        UpdateVelocity(dt);
        if (bottom) MyPlayer::instance().UnEquipTorch();
    } else {
        Swim(dt);
        // Swim may have sent the pet away, and then the player's torch is left alone.
        if (PetKeeper::Instance().pet.IsInit()) MyPlayer::instance().UnEquipTorch();
    }
}

void PetController::CheckWaterStatus(float dt) {
    engine::Transform* mark = componentManager ? componentManager->SwimWaterLine : nullptr;
    if (!mark) return;
    // Runs down the pause that Swim sets after a dive; the check is made on a later call, once the
    // value is below zero.
    if (toNextWaterCheck >= 0) {
        toNextWaterCheck -= dt;
        return;
    }
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return;
    engine::QueryFilter water;
    water.layers = physics->layers().mask({"Water"});
    water.triggers = engine::QueryTriggers::Collide;
    const glm::vec3 at = mark->position();
    engine::RaycastHit hitA, hitB;
    // Two upward rays tell depth. With the surface at 10 and the mark at 7, the upper ray starts
    // at 9 and both hit: under water. With the mark at 9, the upper ray starts at 11 and misses
    // while the lower one hits: at the surface.
    const bool a = physics->raycast({at + glm::vec3(0, 2, 0), {0, 1, 0}}, m_waterCheckDistance, hitA, water);
    const bool b = physics->raycast({at, {0, 1, 0}}, m_waterCheckDistance, hitB, water);
    const NPCTemplate* t = getTemplate();
    PanelInteractionRide* ride = PanelInteractionRide::Instance();
    if (b) {
        // The water object's own height is used as the line, with the hit point as the fallback.
        _waterLine = hitB.collider ? hitB.collider->gameObject().transform().position().y : hitB.point.y;
        if (a) {
            inWater = true;
            onWater = false;
            if (t && !t->tame.canBottom && ride) ride->UnderWaterSwimming();
        } else {
            if (inWater && t && !t->tame.canBottom) {
                glm::vec3 to = transform().position();
                // Coming up, the creature glides until its mark is 1 below the surface. With the
                // line at 10, the mark at local height 2 and scale 1.5, the body goes to 10 - 3 -
                // 1 = 6 and the mark to 9.
                to.y = _waterLine - mark->localPosition().y * transform().lossyScale().y - 1;
                engine::Tweens::of(engine()).move(transform(), to, 1);
                if (ride) ride->OnWaterSwimming();
            }
            inWater = false;
            onWater = true;
        }
    } else if (onWater) {
        if (t && t->tame.canSwim) {
            lose("#DinoCannotWalk");
            return;
        }
        inWater = onWater = false;
        _waterLine = 0;
        if (UserControlPerson* control = UserControlPerson::instance(); control && control->m_Character) {
            control->m_Character->underWater = false;
            control->m_Character->onWater = false;
        }
        if (ride) ride->OnGroundEnter();
    }
}

// Gives the camera's directions so that input is relative to the view; without a camera the world
// axes are used.
void PetController::steering(glm::vec3& forward, glm::vec3& right) const {
    forward = {0, 0, 1};
    right = {1, 0, 0};
    ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance();
    if (engine::GameObject* c = cam ? cam->m_cam.get() : nullptr) {
        forward = c->transform().forward();
        right = c->transform().right();
    }
}

void PetController::UpdateVelocity(float dt) {
    const engine::Input* in = engine().system<engine::Input>();
    const float v = in ? in->getAxis("Vertical") : 0, h = in ? in->getAxis("Horizontal") : 0;
    glm::vec3 fwd, right;
    steering(fwd, right);
    glm::vec3 move = v * fwd + h * right;
    // The limit is on the squared length, so input under about 0.32 counts as standing. It is
    // tested before the flying axis is added, so climbing straight up does not count as moving.
    isMovig = glm::length2(move) > 0.1f;
    const NPCTemplate* t = getTemplate();
    if (t && t->tame.can_fly) {
        const float f = FlyingAxis(engine());
        move += glm::vec3(0, 1, 0) * f;
        const bool grounded = cc && cc->isGrounded();
        isFly = !grounded;
        if (AnimalAnimator* an = animator()) an->SetFly(isFly);
        // Taking off from the ground counts as flight in this very step; otherwise UpdateSpeed
        // would add its downward pull and hold the creature down.
        if (f > 0 && grounded) isFly = true;
        flyAngle = lerp(flyAngle, -f * FLY_ANGLE_MAX, dt * FLY_ANGLE_SPEED);
    }
    if (componentManager && componentManager->snd) componentManager->snd->SetFly(isFly);
    if (isMovig || isFly) UpdateSpeed(move, dt);
    UpdateRotation(move, dt);
    if (AnimalAnimator* an = animator()) {
        an->inDanger = !inWater && !onWater && riderRuns();
        isMovig ? an->SetWalk() : an->SetIdle();
    }
    if (componentManager && componentManager->snd) componentManager->snd->SetRunMove(riderRuns(), isMovig);
}

void PetController::UpdateSpeed(glm::vec3 velocity, float dt) {
    const NPCTemplate* t = getTemplate();
    float speed;
    if (isFly) {
        speed = t ? float(t->stats.fly_speed) : SPEED_RUN;
    } else {
        UserControlPerson* control = UserControlPerson::instance();
        const bool run = inWater || onWater || (control && control->isRunning);
        // Speed falls as the wanted direction leaves the facing: a unit direction 60 degrees off
        // gives half, and one sideways or behind gives 0, so the creature turns before it sets
        // off.
        speed = (run ? SPEED_RUN : SPEED_WALK) * SPEED_RIDE_MUL *
                std::max(0.0f, glm::dot(velocity, transform().forward()));
    }
    // Keeps walkers pressed to the ground, and canBottom creatures on the bottom even in water.
    if ((!isFly && !inWater && !onWater) || (t && t->tame.canBottom)) velocity += glm::vec3(0, -1, 0) * 10.0f;
    const glm::vec3 step = velocity * speed * dt;
    // An enabled controller moves with collisions; the direct write is the fallback when there is
    // none to use.
    if (cc && cc->enabled())
        cc->Move(step);
    else
        transform().setPosition(transform().position() + step);
}

void PetController::UpdateRotation(const glm::vec3& velocity, float dt) {
    float yaw = fold(m_yaw), pitch = fold(m_pitch), roll = fold(m_roll);
    UserControlPerson* control = UserControlPerson::instance();
    ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance();
    // In first person the heading comes from the camera, and the turn below is added to it.
    if (control && control->isFirst && cam && cam->m_cam.get()) {
        const glm::vec3 f = cam->m_cam.get()->transform().forward();
        yaw = glm::degrees(std::atan2(f.x, f.z));
    }
    const glm::vec3 flat(velocity.x, 0, velocity.z);
    // Turns by a share of the remaining angle: 90 degrees off at a step of 0.02 gives 1.8 degrees,
    // so the turn slows as it closes. Near-zero ground movement gives no direction to turn to.
    const float turn = glm::length2(flat) > 1e-6f ? lerp(0, signedYaw(transform().forward(), flat), dt) : 0;
    // In flight a turn of at least 0.05 degrees banks the body; otherwise the roll eases back to
    // level.
    if (isMovig && std::abs(turn) >= 0.05f && isFly)
        roll -= turn;
    else
        roll = lerp(roll, 0, dt * FLY_ANGLE_SPEED);
    if (isFly) pitch += dt * FLY_ANGLE_SPEED * flyAngle;
    // Pitch may not exceed the eased flyAngle, so when the axis is released the shrinking limit
    // brings the body level.
    const float limit = std::abs(flyAngle);
    m_pitch = std::clamp(pitch, -limit, limit);
    m_yaw = yaw + turn;
    m_roll = std::clamp(roll, -30.0f, 30.0f);
    applyAngles();
}

void PetController::Swim(float dt) {
    PanelInteractionRide* ride = PanelInteractionRide::Instance();
    if (ride) ride->OnWaterEnter();
    const engine::Input* in = engine().system<engine::Input>();
    const float v = in ? in->getAxis("Vertical") : 0, h = in ? in->getAxis("Horizontal") : 0;
    glm::vec3 fwd, right;
    steering(fwd, right);
    glm::vec3 move = v * fwd + h * right;
    isMovig = glm::length2(move) > 0.1f;
    const float f = FlyingAxis(engine());
    move += glm::vec3(0, 1, 0) * f;
    swimAngle = lerp(swimAngle, f * -40, dt * 5);
    const NPCTemplate* t = getTemplate();
    if (onWater) {
        // Each depth has its own condition: the surface needs canSwim and being under needs
        // canUnderwater. Failing either sends the pet away.
        if (!t || !t->tame.canSwim) {
            lose("#DinoCannotSwim");
            return;
        }
        // At the surface, going up or straight on drops the vertical part, so looking up or down
        // with the camera does not lift or sink the creature.
        if (f >= 0) {
            move.y = 0;
            swimAngle = 0;
        } else {
            // The pause lasts as long as the dive below, so the water check does not find the
            // creature still near the surface and undo the dive.
            toNextWaterCheck = 0.5f;
            engine::Tweens& tweens = engine::Tweens::of(engine());
            // Stops a glide to the surface still running from CheckWaterStatus, which would pull
            // against the dive.
            tweens.kill(&gameObject());
            // Relative, so the vector is an offset: 3 down from the present position in half a
            // second.
            tweens.move(transform(), {0, -3, 0}, 0.5f)->setRelative(true);
            if (ride) ride->UnderWaterSwimming();
            inWater = true;
            onWater = false;
        }
    } else if (!t || !t->tame.canUnderwater) {
        lose("#DinoCannotSwimUnderwater");
        return;
    }
    UpdateSwimmingRotation(move, dt);
    // Normalized so that adding the vertical axis to steering gives no extra speed; a zero vector
    // is passed as it is, since it has no direction.
    UpdateSpeed(glm::length2(move) > 0 ? glm::normalize(move) : move, dt);
}

void PetController::UpdateSwimmingRotation(const glm::vec3& velocity, float dt) {
    float yaw = fold(m_yaw);
    UserControlPerson* control = UserControlPerson::instance();
    ThirdPersonCameraController* cam = ThirdPersonCameraController::Instance();
    if (control && control->isFirst && cam && cam->m_cam.get()) {
        const glm::vec3 f = cam->m_cam.get()->transform().forward();
        yaw = glm::degrees(std::atan2(f.x, f.z));
    } else if (isMovig) {
        const glm::vec3 flat(velocity.x, 0, velocity.z);
        // Turns three times as fast as UpdateRotation: 90 degrees off at a step of 0.02 gives 5.4
        // degrees.
        if (glm::length2(flat) > 1e-6f) yaw += 3 * lerp(0, signedYaw(transform().forward(), flat), dt);
    }
    const float limit = std::abs(swimAngle);
    // Pitch follows swimAngle closely: at -40 and a step of 0.02 the change is 50 * 0.02 * -40 =
    // -40, which reaches the limit in one step from level.
    m_pitch = std::clamp(fold(m_pitch) + dt * 50 * swimAngle, -limit, limit);
    m_yaw = yaw;
    applyAngles();
}
