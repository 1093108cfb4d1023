#pragma once

#include "base/Customization.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// What the hub and the save manager reach of the player character in the island scene: its
/// pose, death pose, colours, input block and water flags, and the island's entry point. The
/// scene installs itself; until then the character stands at the origin facing +z and the calls
/// go nowhere.
class PlayerScene {
public:
    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
    };

    virtual ~PlayerScene() = default;
    virtual glm::vec3 position() const { return {0, 0, 0}; }
    virtual glm::quat rotation() const { return {1, 0, 0, 0}; }
    virtual glm::vec3 forward() const { return {0, 0, 1}; }
    virtual glm::vec3 up() const { return {0, 1, 0}; }
    /// Moves the character there at once.
    virtual void Teleport(const glm::vec3& /*position*/, const glm::quat& /*rotation*/) {}
    virtual void SetDeathPose(bool /*dead*/) {}
    /// Holds the player's movement and turns the character toward the point for that long.
    virtual void BlockAndLook(const glm::vec3& /*point*/, float /*seconds*/) {}
    /// No player input until Unblock.
    virtual void Block() {}
    virtual void Unblock() {}
    virtual void ApplyCustomization(const Customization& /*look*/) {}
    /// Under water or swimming on the surface.
    virtual bool InWater() const { return false; }
    /// Clears the underwater, on-water and water-line flags of the character's motor.
    virtual void ClearWaterFlags() {}
    /// Stuns the wild creatures the auto-target holds for that long, so a revived player is not
    /// killed again at once.
    virtual void StunAutoTargets(float /*seconds*/) {}
    /// Where the player arrives on the island.
    virtual Pose EnterPoint() const { return {}; }

    static PlayerScene& Current();
    /// Installs the scene (not owned); none goes back to the default.
    static void Install(PlayerScene* scene);
};
