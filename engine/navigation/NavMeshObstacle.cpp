/*
 * Keeps one box cut into the current navigation mesh while enabled; Update compares the generation
 * remembered at carving with the system's and carves again after a replacement.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/Navigation.h"

#include <cmath>

namespace engine {

void NavMeshObstacle::carve() {
    m_mesh = m_nav ? m_nav->navMesh() : nullptr;
    // Recorded even when there is no mesh, so Update waits for the next replacement instead of
    // calling carve every frame.
    m_generation = m_nav ? m_nav->generation() : 0;
    if (!m_mesh) return;
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    glm::vec3 fwd = t.forward();
    float yaw = std::atan2(fwd.x, fwd.z);
    m_ref = m_mesh->addBoxObstacle(t.transformPoint(m_center), m_size * scale * 0.5f, yaw);
    if (!m_ref)
        Log::warning("Navigation obstacle on '{}' could not be added (obstacle table full)",
                     gameObject().name());
}

void NavMeshObstacle::OnEnable() {
    m_nav = engine().system<Navigation>();
    carve();
}

void NavMeshObstacle::OnDisable() {
    // A mesh replaced since the obstacle was carved took the obstacle with it.
    if (m_ref && m_nav && m_nav->generation() == m_generation && m_mesh) m_mesh->removeObstacle(m_ref);
    m_ref = 0;
    m_mesh = nullptr;
}

void NavMeshObstacle::Update() {
    if (m_nav && m_nav->generation() != m_generation) {
        // The reference belonged to the replaced mesh, and carve returns early without a mesh,
        // which would leave it set.
        m_ref = 0;
        carve();
    }
}

} // namespace engine
