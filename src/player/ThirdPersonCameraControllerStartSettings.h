#pragma once

#include "engine/objects/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace engine {
class GameObject;
}

/// The camera's intro move, set in the scene: the rig's pivot starts turned away from the
/// player's heading with the camera out at a start position, then swings round behind the player
/// while the camera comes in to its end position.
struct ThirdPersonCameraControllerStartSettings {
    engine::Ref<engine::GameObject> cameraPivot, cameraMain;
    float time = 3; ///< seconds of the move
    glm::vec3 cameraStartRotation{0}; ///< degrees added to the player's heading at the start
    glm::vec3 cameraEndRotation{0};   ///< not read: the move ends on the player's heading
    glm::vec3 cameraStartPos{0}, cameraEndPos{0};

    /// The first pose: the pivot at the player's rotation turned by the start rotation, the
    /// camera at its start position.
    void SetStartPos(const glm::quat& playerRotation) const;
    /// Brings the camera to its end position and turns the pivot to the player's rotation, the
    /// shortest way, both over time seconds of game time; done runs when the turn is complete.
    void StartRotation(const glm::quat& playerRotation, std::function<void()> done) const;
};
