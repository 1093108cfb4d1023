/*
 * Clamps a sphere's radius to zero or more and builds its Bullet shape: radius 0.5 at scale (1, 3,
 * 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::setRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(m_radius * std::max({scale.x, scale.y, scale.z}));
}

} // namespace engine
