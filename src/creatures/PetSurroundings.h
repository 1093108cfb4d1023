#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <utility>

/// Where on the navigation mesh a pet may stand: the walkable area, one kind of water, every
/// area, or nowhere at all.
enum class PetArea { All, Walkable, Water, OnWater, Dno, None };

/// What the active pet and the owned creatures reach of the island: the player's pose and
/// medium, a ray against the ground, the navigation mesh, and the in-world pet controls. The
/// island installs its own; without one there is no island, the player stands at the origin
/// facing +z on land, and nothing is found on the mesh.
class PetSurroundings {
public:
    struct Player {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 forward{0, 0, 1};
        glm::vec3 right{1, 0, 0};
        bool underWater = false; ///< diving
        bool onWater = false;    ///< swimming at the surface
    };

    virtual ~PetSurroundings() = default;
    virtual bool IslandLoaded() const { return false; }
    virtual Player player() const { return {}; }
    /// Whether a ray from the point along the direction meets the ground within that length.
    virtual bool RayTerrain(const glm::vec3& /*from*/, const glm::vec3& /*direction*/,
                            float /*length*/) const {
        return false;
    }
    /// The nearest mesh point of the area within the radius.
    virtual std::optional<glm::vec3> SamplePosition(const glm::vec3& /*point*/, float /*radius*/,
                                                    PetArea /*area*/) const {
        return std::nullopt;
    }
    /// The in-world controls' part of a pet's departure: dismount, remove the pet's object,
    /// hide the pet buttons.
    virtual void PetLeft() {}
    /// Mounts the player on the pet's object, or dismounts.
    virtual void Ride(bool /*on*/) {}
    /// Where the pet's object stands, when it is in the world.
    virtual std::optional<std::pair<glm::vec3, glm::quat>> PetPose() const { return std::nullopt; }

    static PetSurroundings& Current();
    /// Installs the island's (not owned); none goes back to no island.
    static void Install(PetSurroundings* surroundings);
};
