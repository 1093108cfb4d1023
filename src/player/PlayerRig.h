#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
class PhysicsWorld;
class Transform;
} // namespace engine

class ThirdPersonCharacter;
class ThirdPersonCameraController;
class UserControlPerson;

/// The physics layers the character's pieces use. The camera's obstacle ray skips 0, 8, 9, 13.
namespace PlayerLayers {
constexpr int Water = 4;
constexpr int Player = 8;
constexpr int PlayerParts = 9;
constexpr int Pet = 13;
/// Names the layers in the world's table.
void name(engine::PhysicsWorld& world);
} // namespace PlayerLayers

/// The player's body built of plain parts (hips, legs, torso, arms with hand slots, neck bones
/// and head with hair), its two views with their animators, the camera pivots and the swim
/// effects; and the orbit camera rig that follows it.
struct PlayerRig {
    engine::GameObject* player = nullptr; ///< the character: its position is the player's
    ThirdPersonCharacter* character = nullptr;
    UserControlPerson* control = nullptr;
    engine::GameObject* cameraRig = nullptr;
    ThirdPersonCameraController* camera = nullptr;
    engine::GameObject* mainCamera = nullptr;

    /// The body's height in world units.
    static constexpr float kHeight = 1.8f;
    /// The water heights of the character are given for a body of this height.
    static constexpr float kWaterHeightUnit = 13.5f;

    /// Builds the player at a point under the parent, and the camera rig beside it.
    static PlayerRig build(engine::Engine& e, engine::Transform* parent, const glm::vec3& at);
};
