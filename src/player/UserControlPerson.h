#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>

class ThirdPersonCharacter;
namespace engine {
class GameObject;
class Transform;
}
class ThirdPersonCameraController;

/// What the rider needs of the creature it gets on or off, told by the pets.
struct RideMount {
    engine::GameObject* object = nullptr; ///< none when the pet has no creature body
    engine::Transform* seat = nullptr;    ///< where the rider sits
    glm::vec3 cameraOffset{0};            ///< the riding camera's offset
    float getOffDistance = 1;             ///< how far beside the pet the rider gets off
    std::function<void()> updateRiding;   ///< the pet's controller follows the riding state
    std::function<void()> resetRotationX; ///< the pet levels itself after the rider is off
};

/// The player's control: feeds the movement axes to the character every physics step, keeps the
/// run mode, blocks movement for scripted moments, switches the view, sends a player who fell off
/// the world back to the bed and reports the first two movement steps of the opening tutorial.
class UserControlPerson : public engine::Component {
public:
    /// The one control component; none outside an island.
    static UserControlPerson* instance() { return s_instance.get(); }

    ThirdPersonCharacter* m_Character = nullptr;
    ThirdPersonCameraController* m_CameraController = nullptr;
    bool isFirst = false;
    bool isRunning = true;
    bool StepOne = false, StepTwo = false;
    float minGroundY = -10;
    bool blocked = false;
    /// The island's ground plane height, from which the fall limit is taken at start.
    float groundPlaneY = 0;
    /// Puts the player at the bed (or the island's entry point without one).
    std::function<void()> sendToBed;
    /// Puts the player at the island's entry point: the way back when the bed is below the limit.
    std::function<void()> sendToEntry;

    glm::vec3 position() const;
    void position(const glm::vec3& p);
    glm::quat rotation() const;
    void rotation(const glm::quat& r);
    bool isMovig() const;
    bool isRotate() const;
    /// Sets both, then keeps only the yaw of the rotation.
    void SetPosition(const glm::vec3& p, const glm::quat& r);

    void BlockAndLook(const glm::vec3& point, float seconds);
    void Block(float seconds);
    void Block();
    void Unblock();
    void ResetSteps() { StepOne = StepTwo = false; }

    void SwitchAnimator() { SetAnimator(!isFirst); }
    void SetAnimator(bool firstPerson);
    /// Mounts the pet: the rider sits on its saddle and the pet takes the controls. A mount
    /// with no object only switches the rider's sounds.
    void SetRide(const RideMount& mount);
    /// Gets off beside the pet, on the ground.
    void SetUnRide(const RideMount& mount);
    void JumpClick();
    void JumpHold(bool down);
    /// Toggles running; refused with an empty stomach.
    void RunClick();
    /// The speed-button rule: no running on an empty stomach.
    static void UpdateSpeedRule();

    /// The movement input of this step: the axes, at most of length 1, zero while blocked.
    glm::vec2 MoveInput() const;
    /// The fall check of one physics step.
    void CheckFall();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void riderTouchesPet(engine::GameObject& pet, bool touches);
    static engine::Ref<UserControlPerson> s_instance;
    engine::InvokeHandle m_unblock{};
    engine::InvokeHandle m_seat[2]{};
    bool m_fallHandled = false;
};
