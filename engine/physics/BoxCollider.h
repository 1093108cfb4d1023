#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box of the given size (full edge lengths, in the object's local space).
class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    glm::vec3 m_size{1};
};

} // namespace engine
