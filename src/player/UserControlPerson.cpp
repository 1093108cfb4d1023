/*
 * Drives the player's character from input and takes it on and off a pet. Each physics step first
 * checks for a fall, then, unless a pet is being ridden, hands the movement axes to the character
 * and lets it step; while the opening tutorial runs, it also reports the first camera turn and the
 * first walk. Blocking only zeroes the axes, so the character still steps while blocked. SetRide
 * and SetUnRide mirror each other: the first turns off the controller and parents the player to
 * the seat, the second undoes both before placing the player on the ground.
 */
#include "player/UserControlPerson.h"

#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"

#include "base/PlayerPets.h"
#include "core/SetOnTerrain.h"

#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtx/norm.hpp>

engine::Ref<UserControlPerson> UserControlPerson::s_instance;

namespace {
constexpr int kCameraMovementStep = 0, kGoodLuckStep = 18;
}

void UserControlPerson::Awake() {
    s_instance = this;
    if (!m_Character) m_Character = gameObject().getComponent<ThirdPersonCharacter>();
}

// The fall limit is taken here once, so groundPlaneY has to be set before: a plane at 0 gives a
// limit of -10.
void UserControlPerson::Start() {
    minGroundY = groundPlaneY - 10;
    isRunning = true;
    SetAnimator(false);
}

void UserControlPerson::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

glm::vec3 UserControlPerson::position() const {
    return transform().position();
}
void UserControlPerson::position(const glm::vec3& p) {
    transform().setPosition(p);
}
glm::quat UserControlPerson::rotation() const {
    return transform().rotation();
}
void UserControlPerson::rotation(const glm::quat& r) {
    transform().setRotation(r);
}
bool UserControlPerson::isMovig() const {
    return m_Character && m_Character->isMovig;
}
bool UserControlPerson::isRotate() const {
    return m_CameraController && m_CameraController->nowRotate();
}

void UserControlPerson::SetPosition(const glm::vec3& p, const glm::quat& r) {
    position(p);
    rotation(r);
    const float yaw = transform().eulerAngles().y;
    transform().setEulerAngles({0, yaw, 0});
}

// A repeated call restarts the countdown by cancelling its own earlier timer: calls of 3 s at 0 s
// and 2 s unblock at 5 s, not at 3 s.
void UserControlPerson::BlockAndLook(const glm::vec3& point, float seconds) {
    blocked = true;
    if (m_Character) m_Character->SoftTurnTo(point);
    cancelInvoke(m_unblock);
    m_unblock = invoke([this] { blocked = false; }, seconds);
}

void UserControlPerson::Block(float seconds) {
    blocked = true;
    // The first timer to run out unblocks: a later shorter block ends the longer one too.
    invoke([this] { blocked = false; }, seconds);
}

void UserControlPerson::Block() {
    blocked = true;
}
void UserControlPerson::Unblock() {
    blocked = false;
}

void UserControlPerson::SetAnimator(bool firstPerson) {
    isFirst = firstPerson;
    if (m_Character) {
        m_Character->SetAnimator(firstPerson);
        m_Character->SetKinematicForced(!firstPerson);
    }
    if (m_CameraController && m_Character) {
        if (firstPerson) {
            m_CameraController->SetRotationSpace(m_Character->CameraPaviotFirst.get());
            m_CameraController->SetCameraOffset({0, 0, 0});
        } else {
            m_CameraController->SetRotationSpace(m_Character->CameraPaviotThird.get());
            m_CameraController->ResetCameraOffset();
        }
    }
}

void UserControlPerson::JumpClick() {
    if (m_Character) m_Character->Jump();
}

void UserControlPerson::JumpHold(bool down) {
    if (m_Character) m_Character->JumpButtonHold(down);
}

void UserControlPerson::RunClick() {
    if (MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD) <= 0) return;
    isRunning = !isRunning;
    PlayerSounds::Current().SetIsWalk(!isRunning);
    WorldEvents::UpdateSpeedBtn();
    UpdateSpeedRule();
}

// Static, so callers need no component; without one it does nothing. It only turns running off:
// once there is food again the player still walks until RunClick.
void UserControlPerson::UpdateSpeedRule() {
    UserControlPerson* c = instance();
    if (!c) return;
    if (c->isRunning && MyPlayer::instance().stats.GetStatValue(StatEnum::FOOD) <= 0) {
        c->isRunning = false;
        PlayerSounds::Current().SetIsWalk(true);
    }
}

glm::vec2 UserControlPerson::MoveInput() const {
    if (blocked) return {0, 0};
    glm::vec2 in{0};
    if (const engine::Input* input = engine().system<engine::Input>())
        in = {input->getAxis("Horizontal"), input->getAxis("Vertical")};
    // Diagonal input is cut to length 1, or it would exceed a straight push: (1, 1) becomes about
    // (0.71, 0.71). A half-tilted (0.5, 0) stays as it is.
    if (glm::length2(in) > 1) in = glm::normalize(in);
    return in;
}

void UserControlPerson::CheckFall() {
    if (transform().position().y >= minGroundY) {
        m_fallHandled = false;
        return;
    }
    // Once per fall: a bed that lies below the limit must not be returned to every step.
    if (m_fallHandled) return;
    m_fallHandled = true;
    if (sendToBed) sendToBed();
    // The position is read again because the bed callback may have moved the player; the entry is
    // used only if that still left them below the limit.
    if (transform().position().y < minGroundY && sendToEntry) sendToEntry();
    // Back above the limit, the next fall counts as a new one; otherwise the flag holds until a
    // later step finds the player above it.
    if (transform().position().y >= minGroundY) m_fallHandled = false;
}

void UserControlPerson::FixedUpdate() {
    CheckFall();
    // On the pet's back the pet moves the player.
    if (PlayerPets::Current().isRiding()) return;
    if (!m_Character) return;
    m_Character->Move(MoveInput(), isRunning);
    m_Character->FixedStep();

    TutorialManager& tutorial = MyPlayer::instance().tutorial;
    if (tutorial.tutorialQuest || tutorial.TutorialStep < kCameraMovementStep ||
        tutorial.TutorialStep > kGoodLuckStep)
        return;
    // The flag is raised at once and the report follows 0.3 s later, so the steps in between do
    // not queue it again.
    if (isRotate() && !StepOne) {
        StepOne = true;
        invoke([] { TutorialController::Current().NextStep(); }, 0.3f);
    }
    // Walking counts only after a camera turn has been seen, which keeps the two reports in order.
    if (m_Character->isMovig && StepOne && !StepTwo) {
        StepTwo = true;
        invoke([] { TutorialController::Current().NextStep(); }, 0.3f);
    }
}

void UserControlPerson::Update() {
    const engine::Input* input = engine().system<engine::Input>();
    if (!input) return;
    if (input->getKeyDown(engine::Key::LeftShift)) RunClick();
}

void UserControlPerson::riderTouchesPet(engine::GameObject& pet, bool touches) {
    // The rider's body sits inside the pet's collider, which would push the pet off it.
    engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return;
    const auto riders = gameObject().getComponentsInChildren<engine::Collider>(true);
    // Collisions are switched per pair, so each collider on the pet is matched with each one on
    // the player and their children.
    for (engine::Collider* mount : pet.getComponents<engine::Collider>())
        for (engine::Collider* rider : riders)
            physics->ignoreCollision(*mount, *rider, !touches);
}

void UserControlPerson::SetRide(const RideMount& mount) {
    PlayerPets& pets = PlayerPets::Current();
    if (!pets.isRiding()) PlayerSounds::Current().SetRide(true);
    if (!mount.object || !m_Character) return;
    m_Character->SetKinematicForced(true);
    m_Character->SetRiding(true);
    // The rider's own collider would push against the pet's from inside it.
    if (m_Character->characterController) m_Character->characterController->setEnabled(false);
    PlayerSounds::Current().SetIsMove(false);
    // Set before updateRiding, which follows the riding state, and before sit, which does nothing
    // while no pet is ridden.
    pets.SetRiding(true);
    if (mount.updateRiding) mount.updateRiding();
    if (!isFirst && m_CameraController) m_CameraController->SetCameraOffset(mount.cameraOffset);
    m_Character->underWater = false;
    m_Character->onWater = false;
    riderTouchesPet(*mount.object, false);
    engine::Transform* seat = mount.seat ? mount.seat : &mount.object->transform();
    auto sit = [this, seat = engine::Ref<engine::GameObject>(&seat->gameObject())] {
        // The delayed calls may come after the seat is gone or the ride has ended; parenting then
        // would pull the player back onto a pet.
        if (!seat.get() || !PlayerPets::Current().isRiding()) return;
        transform().setParent(&seat.get()->transform(), false);
        transform().setLocalPosition({0, 0, 0});
        transform().setLocalRotation({1, 0, 0, 0});
    };
    sit();
    // The seat settles with the pet's first steps.
    m_seat[0] = invoke(sit, 0.2f);
    m_seat[1] = invoke(sit, 0.4f);
}

void UserControlPerson::SetUnRide(const RideMount& mount) {
    PlayerPets& pets = PlayerPets::Current();
    if (pets.isRiding()) PlayerSounds::Current().SetRide(false);
    // A seat timer still waiting would otherwise run sit on the old seat if a new ride began
    // within 0.4 s.
    cancelInvoke(m_seat[0]);
    cancelInvoke(m_seat[1]);
    if (m_Character) m_Character->SetRiding(false);
    pets.SetRiding(false);
    // The world position is kept across the unparenting and the scale reset, so without a pet body
    // the player stays on the spot.
    const glm::vec3 at = transform().position();
    transform().setParent(nullptr, true);
    transform().setLocalScale({1, 1, 1});
    transform().setPosition(at);
    transform().setEulerAngles({0, transform().eulerAngles().y, 0});
    if (!isFirst && m_CameraController) m_CameraController->ResetCameraOffset();
    if (m_Character) {
        m_Character->SetKinematicForced(false);
        if (m_Character->characterController) m_Character->characterController->setEnabled(true);
    }
    if (!mount.object) return;
    riderTouchesPet(*mount.object, true);
    if (mount.updateRiding) mount.updateRiding();
    if (mount.resetRotationX) mount.resetRotationX();
    const engine::Transform& pt = mount.object->transform();
    // The pet's right and forward added give a diagonal: with a distance of 1 the player lands
    // about 1.41 units away, ahead and to the right.
    transform().setPosition(pt.position() + (pt.right() + pt.forward()) * mount.getOffDistance);
    SetOnTerrain::Set(transform(), 1000, false, 0);
    if (m_Character && m_Character->characterController)
        m_Character->characterController->teleport(transform().position());
}
