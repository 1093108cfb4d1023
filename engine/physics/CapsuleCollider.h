#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis (0 = x, 1 = y, 2 = z); height is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius() const { return m_radius; }
    float height() const { return m_height; }
    int direction() const { return m_direction; }
    void setRadius(float radius);
    void setHeight(float height);
    void setDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

/// The Bullet capsule for a radius, full height and axis, already scaled.
std::unique_ptr<btCollisionShape> makeCapsuleShape(float radius, float height, int axis);

} // namespace engine
