/*
 * Holds a capsule's radius, full height and axis, and builds the matching Bullet shape on request.
 * Each setter clamps its value first and then calls shapeChanged, so a collider already in the
 * world gets a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::setRadius(float radius) {
    m_radius = std::max(0.0f, radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = std::max(0.0f, height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // makeShape indexes the scale vector with this, so it must stay within 0 to 2.
    m_direction = std::clamp(axis, 0, 2);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height, int axis) {
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 leaves 1. A height
    // below the diameter leaves 0, which is a sphere.
    float straight = std::max(0.0f, height - 2 * radius);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default:
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    // The radius grows with the larger of the two cross axes, the length with the capsule's own axis.
    float along = scale[m_direction];
    float across = std::max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
    return makeCapsuleShape(m_radius * across, m_height * along, m_direction);
}

} // namespace engine
