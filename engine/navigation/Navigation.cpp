/*
 * Owns the navigation mesh and forwards queries to it, answering false when none is set.
 */
#include "engine/navigation/Navigation.h"

namespace engine {

void Navigation::setNavMesh(std::unique_ptr<NavMesh> mesh) {
    m_mesh = std::move(mesh);
    // Counts even when the new mesh is null, since references into the old one are dead either
    // way.
    ++m_generation;
}

bool Navigation::samplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                                NavMeshHit& hit) const {
    // Resets a reused result, so without a mesh the caller sees no earlier hit.
    hit = NavMeshHit{};
    return m_mesh && m_mesh->samplePosition(position, maxDistance, areaMask, hit);
}

bool Navigation::calculatePath(const glm::vec3& start, const glm::vec3& end, std::uint32_t areaMask,
                               NavMeshPath& path) const {
    path.clear();
    return m_mesh && m_mesh->calculatePath(start, end, areaMask, path);
}

void Navigation::beginFrame(Engine&) {
    if (m_mesh) m_mesh->update();
}

} // namespace engine
