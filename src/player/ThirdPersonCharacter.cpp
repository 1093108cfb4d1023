/*
 * Carries stick input through to a moved, animated body. Move stores the input, runs the water and
 * ground checks, and turns the input into a turn and a forward amount for the animator. The
 * animator's root motion comes back through OnAnimatorMove as a horizontal velocity, which
 * FixedStep eases into m_MoveDir, adds gravity to and hands to the character controller. Update
 * turns the body and requests jumps, and LateUpdate bends the neck. Most of the remaining methods
 * set animator parameters on whichever view's model is active, so isStrafing decides both how the
 * body moves and which animator hears about it.
 */
#include "player/ThirdPersonCharacter.h"

#include "player/EquipmentController.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/ShootController.h"
#include "player/UserControlPerson.h"

#include "base/PlayerHud.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

engine::Ref<ThirdPersonCharacter> ThirdPersonCharacter::s_instance;

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Signed angle in degrees from a to b around the axis (both projected on its plane).
float signedAngle(glm::vec3 a, glm::vec3 b, const glm::vec3& axis) {
    // Removing the part along the axis works only for a unit-length axis. The sign follows the
    // cross product: from (0,0,1) to (1,0,0) around (0,1,0) gives +90.
    a -= axis * glm::dot(a, axis);
    b -= axis * glm::dot(b, axis);
    // A vector parallel to the axis projects to almost nothing and has no direction; normalizing
    // it would divide by zero, so the angle counts as 0.
    if (glm::length2(a) < 1e-12f || glm::length2(b) < 1e-12f) return 0;
    a = glm::normalize(a);
    b = glm::normalize(b);
    const float angle = std::atan2(glm::dot(glm::cross(a, b), axis), glm::dot(a, b));
    return glm::degrees(angle);
}

// A case-sensitive substring test that is false for a null item or one without itemInfo, so
// callers can pass an empty slot straight in.
bool nameHas(const PlayerItemsTemplate* item, const char* part) {
    return item && item->itemInfo && item->itemInfo->itemName.find(part) != std::string::npos;
}

} // namespace

// The result changes as soon as isStrafing flips, so code that needs both animators must fetch one
// before the flip and one after. It can be null, and callers test for that.
engine::Animator* ThirdPersonCharacter::m_Animator() const {
    return isStrafing ? m_AnimatorFirst.get() : m_AnimatorThird.get();
}

engine::PhysicsWorld* ThirdPersonCharacter::world() const {
    return engine().system<engine::PhysicsWorld>();
}

void ThirdPersonCharacter::Awake() {
    s_instance = this;
    // A controller assigned beforehand is kept; the lookup on the game object is a fallback.
    if (!characterController) characterController = gameObject().getComponent<engine::CharacterController>();
    if (engine::PhysicsWorld* w = world()) _waterlayer = w->layers().mask({"Water"});
}

void ThirdPersonCharacter::Start() {
    if (!m_Cam)
        if (engine::Camera* cam = engine::Camera::main()) m_Cam = &cam->gameObject();
}

void ThirdPersonCharacter::OnDestroy() {
    // Clears the shared pointer only while it still names this object, so destroying an old
    // character can't wipe out a newer one that has already registered itself.
    if (s_instance.get() == this) s_instance.reset();
}

// Ground move step ------------------------------------------------------------------------------

void ThirdPersonCharacter::Move(glm::vec2 input, bool isRun) {
    const float dt = engine().time().deltaTime();
    m_Input = input;
    // The water check comes first because the ground check picks its method from underWater and
    // onWater, and the branch below reads the same flags.
    CheckWaterStatus(dt);
    CheckGroundStatus();

    // Swimming replaces the rest of the step: no turn or forward amount is worked out, and a
    // pending jump request is not consumed here.
    if (underWater || onWater) {
        PlayerHud::Current().SetBuildOff();
        MyPlayer::instance().UnEquipTorch();
        Swim(dt);
        return;
    }

    m_GravityMultiplier = 10;
    if (toNextWaterCheck < 0) {
        RemoveAllWaterEffect();
    } else {
        // Just out of the water: count as standing while the check pauses.
        isGrounded = true;
        // The flag makes the re-equip happen once rather than on each step of the pause.
        if (_weaponDisabled) {
            EquipmentController::Current().ReEquipWeapons();
            _weaponDisabled = false;
        }
    }

    m_TurnAmount = 0;
    m_ForwardAmount = 0;
    glm::vec3 local{0};
    if (input != glm::vec2(0)) {
        // Only this local copy is trimmed. With an input of (0.1, 0) the direction becomes zero,
        // yet m_Input stays non-zero, so FixedStep still steers toward characterMovementForce
        // instead of taking its no-input branch.
        if (std::abs(input.x) < kHorizontalDeadZone) input.x = 0;
        const engine::Transform& self = transform();
        // In first person the body already faces the camera's yaw, so it is its own reference. In
        // third person, pushing the stick up means away from the camera, whichever way the body
        // faces.
        const engine::Transform* basis = isStrafing || !m_Cam ? &self : &m_Cam->transform();
        const glm::vec3 desired = input.y * basis->forward() + input.x * basis->right();
        local = self.inverseTransformDirection(desired);
        // Flattening shortens a direction taken from a tilted camera, so it is normalized again
        // afterwards. A local (0, -0.87, 0.5) ends as (0, 0, 1). The length is then 1 or 0, so how
        // far the stick is pushed does not affect speed.
        if (glm::length2(local) > 1e-12f) local = glm::normalize(local);
        local.y = 0; // the character stands upright: its up is the world's
        if (glm::length2(local) > 1e-12f)
            local = glm::normalize(local);
        else
            local = glm::vec3(0);
        if (!isRun || inBattle) local *= 0.5f;
        // The two views give this different units: a sideways share from -1 to 1 when strafing,
        // otherwise an angle in radians. A target straight to the right gives atan2(1, 0), about
        // 1.57, and the halving above does not change that angle.
        m_TurnAmount = isStrafing ? local.x : std::atan2(local.x, local.z);
        m_ForwardAmount = local.z;
    }

    UpdateAnimator(glm::length(local), dt);

    if (!isGrounded) {
        m_groundCheckDistance = m_AirGroundCheckDistance;
    } else if (jumping) {
        // The jump is only requested here: FixedStep turns jumpValue into upward speed and resets
        // it. The take-off sound needs isGroundedPrev, so it stays silent if the previous check
        // found no ground.
        isGrounded = false;
        jumpValue = m_JumpPower;
        m_groundCheckDistance = m_AirGroundCheckDistance;
        if (isGroundedPrev) PlayerSounds::Current().PlayIsGrounded(false);
    }
    // Cleared whether or not it was used, so a request that meets an airborne character is dropped
    // instead of firing on landing.
    jumping = false;
    // On the step where movement starts or stops, the velocity from the earlier animation is
    // discarded, so FixedStep does not keep steering by it until OnAnimatorMove supplies a new
    // one.
    if (isMovig != isMovigPrev) characterMovementForce = glm::vec3(0);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    // Root motion is read as a delta in OnAnimatorMove and travels through the controller, so the
    // animator must not also apply it to the model.
    if (engine::Animator* a = m_Animator()) a->applyRootMotion = false;
    isGroundedPrev = isGrounded;
    bool grounded = false;
    // In water the ground is probed with a sphere cast from one unit above the position, skipping
    // triggers and the character's own controller, which the cast would otherwise start near. On
    // land the controller's contact from its last move is enough.
    if (underWater || onWater) {
        if (engine::PhysicsWorld* w = world()) {
            engine::QueryFilter f;
            f.layers = engine::PhysicsLayers::kAllLayers;
            f.triggers = engine::QueryTriggers::Ignore;
            f.ignore = characterController;
            const engine::Ray ray{transform().position() + glm::vec3(0, 1, 0), {0, -1, 0}};
            grounded = w->sphereCast(ray, m_GroundCheckRadius, m_groundCheckDistance, m_hit, f);
        }
    } else {
        grounded = characterController && characterController->isGrounded();
    }
    isGrounded = grounded;
    m_groundCheckDistance = grounded ? m_WalkGroundCheckDistance : m_AirGroundCheckDistance;
    if (!isGroundedPrev && isGrounded) PlayerSounds::Current().PlayIsGrounded(true);
}

void ThirdPersonCharacter::UpdateAnimator(float moveMagnitude, float dt) {
    engine::Animator* a = m_Animator();
    if (!a) return;
    a->setFloat("Forward", m_ForwardAmount, 0.1f, dt);
    a->setFloat("Turn", m_TurnAmount, 0.1f, dt);
    a->setBool("OnGround", isGrounded);
    a->setBool("OnWater", onWater);
    a->setBool("InWater", underWater);
    // Playback of the steps scales with the run stat: a forward amount of 0.5 and a stat of 1.2
    // give 0.6. Below 0.1, backward movement included, it stays at 1 so that the steps never
    // freeze or run in reverse.
    a->setFloat("StepSpeed",
                m_ForwardAmount < 0.1f
                    ? 1.f
                    : m_ForwardAmount * MyPlayer::instance().stats.GetStatValue(StatEnum::SPEED_RUN));
    if (isGrounded) {
        // The fraction of the run cycle tells which leg leads. A normalized time of 3.4 plus the
        // 0.2 offset is 3.6, whose fraction 0.6 lies in the second half, so the sign is negative.
        const float t = a->currentStateInfo(0).normalizedTime + m_RunCycleLegOffset;
        a->setFloat("JumpLeg", m_ForwardAmount * (t - std::floor(t) < 0.5f ? 1.f : -1.f));
    } else {
        a->setFloat("Jump", m_MoveDir.y, 0.125f, dt);
    }
    // The old value must be saved before the new one is written, since Move compares the pair
    // right after this call.
    isMovigPrev = isMovig;
    isMovig = moveMagnitude > 0;
    PlayerSounds::Current().SetIsMove(isMovig);
    // During an attack the playback speed is left as it was set, so walking does not override it.
    if (!isAttack) a->speed = isMovig ? m_AnimSpeedMultiplier : 1.f;
    if (isPat && (isMovig || isAttack || !isGrounded)) OnPatEnd();
}

void ThirdPersonCharacter::OnAnimatorMove() {
    const float dt = engine().time().deltaTime();
    engine::Animator* a = m_Animator();
    // In the air the last force is kept, which lets a jump carry its horizontal momentum. The dt
    // test also guards the divisions below.
    if (!a || !isGrounded || dt <= 0) return;
    const glm::vec3 d = a->deltaPosition();
    // A displacement per frame becomes a velocity: 0.05 units in 0.02 s gives 2.5 units per
    // second.
    characterMovementForce = {d.x * m_MoveSpeedMultiplier / dt, m_MoveDir.y,
                              d.z * m_MoveSpeedMultiplier / dt};
}

// Physics step ----------------------------------------------------------------------------------

void ThirdPersonCharacter::FixedStep() {
    if (isRiding) return;
    const float dt = engine().time().fixedDeltaTime();
    if (jumpValue > 0) {
        // The jump replaces the vertical speed rather than adding to it, so its height does not
        // depend on an earlier fall. Zeroing jumpValue makes it act for one step.
        m_MoveDir.y = jumpValue;
        jumpValue = 0;
    }
    if (m_Input != glm::vec2(0)) {
        // The target borrows the current vertical speed, so the length comparison below is decided
        // by the horizontal parts alone.
        const glm::vec3 target{characterMovementForce.x, m_MoveDir.y, characterMovementForce.z};
        const bool slowing = glm::length2(target) <= glm::length2(m_MoveDir);
        // With a step of 0.02 s the velocity closes 20% of the gap when speeding up and 40% when
        // slowing. The clamp stops a long step from overshooting the target.
        const float t = clamp01(10 * dt * (slowing ? 2.f : 1.f));
        m_MoveDir.x += (target.x - m_MoveDir.x) * t;
        m_MoveDir.z += (target.z - m_MoveDir.z) * t;
    } else {
        const float t = clamp01(20 * dt);
        m_MoveDir.x -= m_MoveDir.x * t;
        m_MoveDir.z -= m_MoveDir.z * t;
    }
    glm::vec3 gravity{0, -9.81f, 0};
    if (engine::PhysicsWorld* w = world()) gravity = w->settings().gravity;
    m_MoveDir += gravity * m_GravityMultiplier * dt;
    // Caps the fall at one second's worth of gravity: with -9.81 and the land multiplier of 10,
    // that is -98.1 units per second.
    m_MoveDir.y = std::max(m_MoveDir.y, gravity.y * m_GravityMultiplier);
    if (characterController) {
        characterController->Move(m_MoveDir * dt);
        // Standing on the ground stops the fall; the controller does not push back.
        if (characterController->isGrounded() && m_MoveDir.y < 0) m_MoveDir.y = 0;
        // Hitting a ceiling ends the rise at once; otherwise the body would hang there until
        // gravity used up the remaining upward speed.
        if (engine::any(characterController->collisionFlags(), engine::CollisionFlags::Above) &&
            m_MoveDir.y > 0)
            m_MoveDir.y = 0;
    }
}

// Frame -----------------------------------------------------------------------------------------

bool ThirdPersonCharacter::CanJump() const {
    return !isAttack && !inBattle && !isSwitchingWeapon && groundedTime >= kJumpHoldGroundTime;
}

void ThirdPersonCharacter::Update() {
    const float dt = engine().time().deltaTime();
    // A negative time means no height tween is running. A tween of zero length jumps straight to
    // its end, which also avoids dividing by zero.
    if (m_surfaceTweenTime >= 0) {
        m_surfaceTweenTime += dt;
        const float k = m_surfaceTweenLength > 0 ? clamp01(m_surfaceTweenTime / m_surfaceTweenLength) : 1.f;
        glm::vec3 p = transform().position();
        p.y = m_surfaceTweenFrom + (m_surfaceTweenTo - m_surfaceTweenFrom) * k;
        transform().setPosition(p);
        if (k >= 1) m_surfaceTweenTime = -1;
    }
    if (!isRiding) {
        if (isStrafing) {
            if (m_Cam) {
                // Only the yaw is taken, so looking up or down does not tilt the body.
                const float yaw = m_Cam->transform().eulerAngles().y;
                transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
            }
        } else {
            // Blends the turn rate by forward amount: 0 gives 180, 0.5 gives 270 and 1 gives 360,
            // which is then multiplied by the angle in m_TurnAmount.
            const float speed =
                m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * m_ForwardAmount;
            transform().rotateAround({0, 1, 0}, speed * m_TurnAmount * dt);
        }
    }
    // Leaving the ground restarts the count, so a held jump button repeats the jump only after
    // kJumpHoldGroundTime back on the ground.
    groundedTime = isGrounded ? groundedTime + dt : 0;
    if (jumpButtonHold && CanJump()) jumping = true;
}

void ThirdPersonCharacter::LateUpdate() {
    UpdateLooking(engine().time().deltaTime());
}

void ThirdPersonCharacter::Jump() {
    if (CanJump()) jumping = true;
}

void ThirdPersonCharacter::JumpButtonHold(bool down) {
    // Tries the jump at once on the press; while the button stays down, Update keeps trying.
    if (down && CanJump()) jumping = true;
    jumpButtonHold = down;
}

// Looking ---------------------------------------------------------------------------------------

bool ThirdPersonCharacter::EvaluateLook(const glm::vec3& direction, float& newAngle) const {
    const glm::vec3 up = transform().up();
    const float angle = signedAngle(transform().forward(), direction, up);
    // Directions more than 110 degrees off count as behind and are refused. The rest are limited
    // to 60 and negated for the bone: 30 gives -30, 90 gives -60, and 120 returns false.
    if (std::abs(angle) > 110) {
        newAngle = 0;
        return false;
    }
    newAngle = -std::clamp(angle, -60.f, 60.f);
    return true;
}

void ThirdPersonCharacter::UpdateLooking(float dt) {
    lookingState = LookingState::camera;
    float newAngle = 0;
    bool evaluated = false;
    // The pointer is read again each frame and is not owned, so whoever sets it must keep the
    // point alive or reset it to null. A target behind the character falls back to the camera's
    // direction, and a camera direction behind it brings the neck back to straight.
    if (lookTarget) {
        lookingState = LookingState::resource;
        evaluated = EvaluateLook(*lookTarget - transform().position(), newAngle);
        if (!evaluated) lookingState = LookingState::camera;
    }
    if (lookingState == LookingState::camera && m_Cam) {
        if (!EvaluateLook(m_Cam->transform().forward(), newAngle)) newAngle = 0;
    }
    for (int i = 1; i <= 2; ++i) {
        engine::GameObject* bone = neck[std::size_t(i)].get();
        if (!bone) continue;
        float& prev = lookPrevRotation[std::size_t(i)];
        // The unhalved angle is remembered per bone and eased by 2 * dt, so switching targets
        // turns the head gradually.
        prev += (newAngle - prev) * clamp01(2 * dt);
        // This is a quaternion component, not an angle. For a pure roll of 10 degrees it is
        // sin(5°), about 0.087, and multiplying by 115 gives roughly 10 again, so the bone's roll
        // survives the overwrite.
        const float z = bone->transform().localRotation().z;
        bone->transform().setLocalEulerAngles({prev * 0.5f, 0, z * 115});
    }
}

// Triggers --------------------------------------------------------------------------------------

void ThirdPersonCharacter::AttackButtonClick() {
    if (!isGrounded && !underWater && !onWater) return;
    if (underWater || onWater) {
        EquipmentController::Current().ReEquipWeaponsNoAnimation();
        // Both delayed calls outlast this method, so the water flags still hold while the attack
        // starts. They drop after 0.5 s, and the disabled-weapon mark follows at 1 s.
        invoke([this] { _weaponDisabled = false; }, 1.f);
        invoke(
            [this] {
                underWater = false;
                onWater = false;
            },
            0.5f);
    }
    PlayerSounds::Current().Attack();
    if (engine::Animator* a = m_Animator()) {
        a->setBool("Attack", true);
        a->setFloat("AttackType", float(engine().random().range(0, 2)));
    }
    PlayerHud::Current().SetInteractionBusy(true);
}

void ThirdPersonCharacter::AttackDistanceButtonClick() {
    if (!isGrounded && !underWater && !onWater) return;
    if (ShootController* bow = ShootController::instance()) bow->isShootStarted(true);
    if (engine::Animator* a = m_Animator()) a->setBool("AttackDistance", true);
}

void ThirdPersonCharacter::ActionButtonClick() {
    if (!isGrounded && !underWater && !onWater) return;
    if (engine::Animator* a = m_Animator()) a->setBool("Action", true);
}

// Has no footing test, unlike ActionButtonClick, so an action begun on the ground can still be
// ended in mid-air.
void ThirdPersonCharacter::ActionButtonClickFalse() {
    if (engine::Animator* a = m_Animator()) a->setBool("Action", false);
}

void ThirdPersonCharacter::SetActionButtonDown(bool down) {
    if (engine::Animator* a = m_Animator()) a->setBool("ActionButtonDown", down);
}

void ThirdPersonCharacter::SetAttackAnimFalse() {
    if (engine::Animator* a = m_Animator()) a->setBool("Attack", false);
}

void ThirdPersonCharacter::SetAttackDistanceFalse() {
    if (engine::Animator* a = m_Animator()) a->setBool("AttackDistance", false);
}

void ThirdPersonCharacter::SetInAttackAnim(bool value, float delay) {
    inBattle = value;
    if (engine::Animator* a = m_Animator()) a->setFloat("InBattle", value ? 1.f : 0.f);
    if (value) {
        // Another hit restarts the countdown: with a delay of 5 s, calls at 0 and 3 s end the
        // stance at 8 s. Without the cancel, the first timer would end it at 5 s.
        cancelInvoke(m_battleEnd);
        m_battleEnd = invoke([this] { SetInAttackAnimFalse(); }, delay);
    }
}

void ThirdPersonCharacter::SetCraft(bool value) {
    if (engine::Animator* a = m_Animator()) a->setBool("Craft", value);
}

void ThirdPersonCharacter::SetStateSpeed(float value) {
    if (engine::Animator* a = m_Animator()) a->setFloat("stateSpeed", value);
}

void ThirdPersonCharacter::SetDeathAnim(float value) {
    if (engine::Animator* a = m_Animator()) a->setFloat("Death", value);
    underWater = false;
    onWater = false;
    PlayerHud::Current().HideUnderwater();
}

// Sets the yaw in a single step. Height is ignored, and a point straight above or below gives no
// heading, so the rotation is left alone. A point three units along +x gives 90 degrees.
void ThirdPersonCharacter::SoftTurnTo(const glm::vec3& point) {
    glm::vec3 d = point - transform().position();
    d.y = 0;
    if (glm::length2(d) < 1e-12f) return;
    const float yaw = std::atan2(d.x, d.z);
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void ThirdPersonCharacter::StartPat() {
    if (engine::Animator* a = m_Animator()) a->setBool("Pat", true);
    // The flag records that weapons were put away, so OnPatEnd knows whether to bring them back.
    // In battle they stay in hand.
    if (!inBattle && !_weaponDisabled) {
        EquipmentController::Current().ClearWeapons();
        _weaponDisabled = true;
    }
    isPat = true;
}

void ThirdPersonCharacter::OnPatEnd() {
    if (_weaponDisabled) {
        EquipmentController::Current().ReEquipWeapons();
        _weaponDisabled = false;
    }
    if (engine::Animator* a = m_Animator()) a->setBool("Pat", false);
    isPat = false;
}

// The outgoing animator must be fetched before isStrafing flips and the incoming one after. The
// new model is switched on before the copy and the old one off after it, so both are active while
// the values pass. Forward, Turn and OnGround are not copied because UpdateAnimator rewrites them
// on the next land step.
void ThirdPersonCharacter::SetAnimator(bool firstPerson) {
    if (isStrafing == firstPerson) return;
    engine::Animator* from = m_Animator();
    isStrafing = firstPerson;
    engine::GameObject* newModel = (firstPerson ? modelFirst : modelThird).get();
    engine::GameObject* oldModel = (firstPerson ? modelThird : modelFirst).get();
    if (newModel) newModel->setActive(true);
    engine::Animator* to = m_Animator();
    if (from && to) {
        for (const char* f : {"MovementType", "WeaponType", "InBattle", "Take", "TakeSlot"})
            to->setFloat(f, from->getFloat(f));
        for (const char* b : {"Action", "Craft", "Attack", "IsRiding"})
            to->setBool(b, from->getBool(b));
    }
    if (oldModel) oldModel->setActive(false);
}

void ThirdPersonCharacter::SetRiding(bool value) {
    // On land, a zero-input step clears the turn and forward amounts and passes the stop to the
    // animator before riding begins, as FixedStep and the turning in Update are skipped from then
    // on.
    Move({0, 0}, false);
    isRiding = value;
    if (engine::Animator* a = m_Animator()) a->setBool("IsRiding", value);
    if (value) RemoveAllWaterEffect();
    kinematic = !value;
}

// Weapons ---------------------------------------------------------------------------------------

float ThirdPersonCharacter::WeaponTypeFor(const PlayerItemsTemplate* right, const PlayerItemsTemplate* both) {
    // The right hand wins outright: an unmatched name there returns 0 without looking at the
    // two-handed item. The first match counts, so a name holding both "Axe" and "Hammer" gives 2.
    if (right) {
        if (nameHas(right, "Axe")) return 2;
        if (nameHas(right, "Kirk")) return 3;
        if (nameHas(right, "Sword") || nameHas(right, "Hammer")) return 4;
        return 0;
    }
    if (both) {
        if (nameHas(both, "Pike")) return 5;
        if (nameHas(both, "Bow")) return 1;
    }
    return 0;
}

float ThirdPersonCharacter::MovementTypeFor(bool mainHand, bool leftHand) {
    if (mainHand && leftHand) return 1.5f;
    if (mainHand) return 1;
    if (leftHand) return 2;
    return 0;
}

float ThirdPersonCharacter::GetTakeSlot(const PlayerItemsTemplate* item) {
    if (!item || !item->itemInfo) return 0;
    switch (item->itemInfo->slot) {
    case EquipedSlot::LeftArm:
        return 2;
    case EquipedSlot::RightArm:
        return 1;
    case EquipedSlot::BothArm:
        return nameHas(item, "Pike") ? 3.f : nameHas(item, "Bow") ? 4.f : 0.f;
    default:
        return 0;
    }
}

float ThirdPersonCharacter::GetTakeStatus(const PlayerItemsTemplate* item) {
    if (!item) return 0;
    return item->isEquipped ? 1.f : 2.f;
}

void ThirdPersonCharacter::SwitchWeaponType() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    if (engine::Animator* a = m_Animator())
        a->setFloat("WeaponType", WeaponTypeFor(items.GetItemInSlot(EquipedSlot::RightArm),
                                                items.GetItemInSlot(EquipedSlot::BothArm)));
}

void ThirdPersonCharacter::SwitchMovementType() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    // A two-handed item counts as the main hand, so a bow with no left-hand item gives 1.
    const bool main = items.GetItemInSlot(EquipedSlot::RightArm) || items.GetItemInSlot(EquipedSlot::BothArm);
    if (engine::Animator* a = m_Animator())
        a->setFloat("MovementType",
                    MovementTypeFor(main, items.GetItemInSlot(EquipedSlot::LeftArm) != nullptr));
}

// A null item writes 0 to both parameters, which clears the previous take.
void ThirdPersonCharacter::Take(const PlayerItemsTemplate* item) {
    if (engine::Animator* a = m_Animator()) {
        a->setFloat("Take", GetTakeStatus(item));
        a->setFloat("TakeSlot", GetTakeSlot(item));
    }
}
