#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; a non-uniform scale takes its largest axis.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
