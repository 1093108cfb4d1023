#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/navigation/NavMesh.h"

#include <memory>

namespace engine {

/// The navigation mesh of the running scene, as an engine system: obstacle changes made during a
/// frame are carved at the start of the next one, before agents move.
class Navigation final : public EngineSystem {
public:
    /// Replaces the mesh; agents and obstacles attach to the new one on their next update.
    void setNavMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return m_mesh.get(); }
    /// Bumped by every setNavMesh, so holders of polygon references know to drop them.
    std::uint64_t generation() const { return m_generation; }

    /// Area names: the mesh's when one is set, the defaults otherwise.
    const NavMeshAreas& areas() const { return m_mesh ? m_mesh->areas() : m_defaultAreas; }

    bool samplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                        NavMeshHit& hit) const;
    bool calculatePath(const glm::vec3& start, const glm::vec3& end, std::uint32_t areaMask,
                       NavMeshPath& path) const;

    void beginFrame(Engine&) override;

private:
    std::unique_ptr<NavMesh> m_mesh;
    NavMeshAreas m_defaultAreas;
    std::uint64_t m_generation = 0;
};

} // namespace engine
