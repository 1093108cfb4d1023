/*
 * Keeps the box's edge lengths non-negative and builds a Bullet box, which takes half extents:
 * size 2 at scale 3 gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    m_size = glm::abs(size);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
    auto shape = std::make_unique<btBoxShape>(toBt(m_size * scale * 0.5f));
    return shape;
}

} // namespace engine
