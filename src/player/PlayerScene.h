#pragma once

#include "player/Customization.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// What the player hub reaches in the island scene: the character's pose, death pose and colours
/// and the sky clock. The scene installs itself; until then the character stands at the origin
/// facing +z and the calls go nowhere.
class PlayerScene {
public:
    virtual ~PlayerScene() = default;
    virtual glm::vec3 position() const { return {0, 0, 0}; }
    virtual glm::vec3 forward() const { return {0, 0, 1}; }
    virtual glm::vec3 up() const { return {0, 1, 0}; }
    /// Puts the character at a pose (the player control's teleport).
    virtual void SetPosition(const glm::vec3& /*position*/, const glm::quat& /*rotation*/) {}
    virtual void SetDeathPose(bool /*dead*/) {}
    /// Holds the player's movement and turns the character toward the point for that long.
    virtual void BlockAndLook(const glm::vec3& /*point*/, float /*seconds*/) {}
    virtual void ApplyCustomization(const Customization& /*look*/) {}
    virtual void SetCurrentHour(float /*hour*/) {}
    /// The sky clock's hour, which the slot save keeps; noon until a sky is installed.
    virtual float GetCurrentHour() const { return 12; }
    /// Under water or swimming on the surface.
    virtual bool InWater() const { return false; }

    static PlayerScene& Current();
    /// Installs the scene (not owned); none goes back to the default.
    static void Install(PlayerScene* scene);
};
