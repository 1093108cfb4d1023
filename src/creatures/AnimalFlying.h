#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
}

/// A wild flyer's flight: it climbs, loops along the nearest air path (an object tagged "Path"
/// and its descendants), and after 40 to 80 s flies back to its spawn point and lands. While it
/// flies, its wild controller, animation driver and agent are off.
class AnimalFlying final : public engine::Component {
public:
    static constexpr float kClimb = 20, kClimbSeconds = 3, kReach = 10;

    float Speed = 50;            ///< units per second along its facing
    float RotationSpeed = 1;     ///< turning factor
    std::vector<glm::vec3> path; ///< element 0 is the path's own root
    int p = 1;
    glm::vec3 targetPosition{0};
    bool landing = false;
    bool flying = false;
    bool start = false;
    float flyingTime = 0;

    /// The nearest air path's points; empty (with a warning) without one.
    std::vector<glm::vec3> GetPath() const;
    /// Turns back to the spawn point to land.
    void StopFly();
    /// Landed: the ground controls come back and the flight switches off.
    void FinalyStop();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ground(bool on);
    engine::InvokeHandle m_stop{};
};
