#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/objects/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Navigation;

/// An upright box that cuts its footprint out of the navigation mesh while it is active and
/// enabled (a placed building). The box is taken where the object stands when it is switched on,
/// turned by the object's yaw; switch it off and on again after moving it.
class NavMeshObstacle : public Component {
public:
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& center) { m_center = center; }
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& size) { m_size = glm::abs(size); }
    bool carving() const { return m_ref != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void carve();
    Navigation* m_nav = nullptr;
    NavMesh* m_mesh = nullptr;
    std::uint64_t m_generation = 0;
    NavObstacleRef m_ref = 0;
    glm::vec3 m_center{0};
    glm::vec3 m_size{1};
};

} // namespace engine
