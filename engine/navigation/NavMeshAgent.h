#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/objects/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Navigation;

/// Walks its object along paths on the navigation mesh. The follower is ours and deterministic:
/// each frame it steers toward the next corner, accelerating up to speed and braking to stop at
/// the stopping distance, turns the object toward its motion at the turning speed and keeps it
/// on the mesh surface. Paths are computed at once (never pending) and planned again when
/// obstacles change the mesh. Agents do not push each other apart.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          ///< units per second
    float acceleration = 8.0f;   ///< units per second squared
    float angularSpeed = 120.0f; ///< degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0;    ///< height of the object's origin above the mesh surface
    bool autoBraking = true; ///< slow down to arrive instead of overshooting
    bool updatePosition = true;
    bool updateRotation = true;
    std::uint32_t areaMask = NavMeshAreas::kAllAreas;

    /// Plans a path to the mesh point nearest target and starts following it; false when the
    /// agent is off the mesh or no path exists.
    bool setDestination(const glm::vec3& target);
    /// Follows a path computed elsewhere (calculatePath); false when it is invalid or the agent
    /// is off the mesh.
    bool setPath(const NavMeshPath& path);
    /// Computes a path from the agent to target with the agent's mask, without following it.
    bool calculatePath(const glm::vec3& target, NavMeshPath& path) const;
    void resetPath();
    /// Puts the agent on the mesh at the point nearest position (within a few metres); clears the
    /// path. False, and off the mesh, when there is no mesh nearby.
    bool warp(const glm::vec3& position);

    bool isStopped() const { return m_isStopped; }
    void setStopped(bool stopped) { m_isStopped = stopped; }
    void stop() { m_isStopped = true; }
    void resume() { m_isStopped = false; }

    bool isOnNavMesh() const { return m_poly != 0; }
    bool hasPath() const { return m_hasPath; }
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const { return m_status; }
    const glm::vec3& destination() const { return m_destination; }
    /// Distance left along the path; 0 without a path.
    float remainingDistance() const { return m_remaining; }
    const glm::vec3& velocity() const { return m_velocity; }
    /// The agent's point on the mesh surface.
    const glm::vec3& nextPosition() const { return m_position; }
    /// The corner being walked to.
    glm::vec3 steeringTarget() const;
    const std::vector<glm::vec3>& corners() const { return m_corners; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Advances the follower by dt seconds (Update does this with the frame time).
    void step(float dt);

private:
    bool attach(const glm::vec3& position);
    bool follow(const NavMeshPath& path);
    bool replan();
    void updateRemaining();
    void place();
    NavMesh* mesh() const;

    Navigation* m_nav = nullptr;
    std::uint64_t m_generation = 0;
    std::uint64_t m_meshVersion = 0;
    NavPolyRef m_poly = 0;
    glm::vec3 m_position{0};
    glm::vec3 m_written{NAN};
    glm::vec3 m_destination{0};
    glm::vec3 m_velocity{0};
    std::vector<glm::vec3> m_corners;
    std::size_t m_corner = 0;
    float m_remaining = 0;
    NavMeshPathStatus m_status = NavMeshPathStatus::Invalid;
    bool m_hasPath = false;
    bool m_isStopped = false;
    mutable NavMeshPath m_scratch;
};

} // namespace engine
