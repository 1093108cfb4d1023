#pragma once

#include "engine/objects/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

class btCollisionObject;
class btCollisionShape;
struct btDbvtNode;

namespace engine {

class PhysicsWorld;

/// A shape on an object that queries, triggers and character controllers meet. It follows its
/// object's transform (static colliders only when told, see setStatic) and is in the world
/// while it is active and enabled. Concrete shapes derive from it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void setTrigger(bool trigger);
    /// A static collider is placed when it enters the world and when syncTransform() is called,
    /// instead of every physics step: scenery that never moves costs nothing per step.
    bool isStatic() const { return m_isStatic; }
    void setStatic(bool isStatic);
    /// Offset of the shape from the object's origin, in the object's local space.
    const glm::vec3& center() const { return m_center; }
    void setCenter(const glm::vec3& center);

    /// The collider's layer is its object's layer.
    int layer() const;
    /// Places the shape where its object is now.
    void syncTransform();
    /// World-space bounds of the shape as placed; zero while outside the world.
    void bounds(glm::vec3& min, glm::vec3& max) const {
        const bool known = m_world && m_shape;
        min = known ? m_boundsMin : glm::vec3(0);
        max = known ? m_boundsMax : glm::vec3(0);
    }
    bool inWorld() const { return m_world != nullptr; }
    std::uint32_t serial() const { return m_serial; }

    /// The shape placement the collider would have now (object pose plus centre).
    glm::vec3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

protected:
    /// A new shape for the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    /// Rebuilds the shape after a size change.
    void shapeChanged();
    btCollisionShape* shape() const { return m_shape.get(); }
    PhysicsWorld* world() const { return m_world; }
    /// Shapes that lie along the rotation of the object return true (all but the controller).
    virtual bool followsRotation() const { return true; }
    /// Where the shape's own origin lies in the object's unscaled local space, besides the centre.
    virtual glm::vec3 shapeOffset() const { return glm::vec3(0); }

private:
    friend class PhysicsWorld;
    void rebuild();
    void place();
    void refreshBounds();

    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<btCollisionObject> m_object;
    std::unique_ptr<btCollisionShape> m_shape;
    glm::vec3 m_center{0};
    glm::vec3 m_builtScale{0};
    // The shape's bounds at its current pose, kept as the pose or shape changes: trigger steps
    // read them once per pair.
    glm::vec3 m_boundsMin{0}, m_boundsMax{0};
    std::uint32_t m_serial;
    std::size_t m_worldIndex = 0;
    btDbvtNode* m_triggerLeaf = nullptr; // a trigger's leaf in the world's tree of triggers
    std::uint64_t m_placedAt = 0; // the world's trigger step that first sees the current pose and shape
    bool m_isTrigger = false;
    bool m_isStatic = false;
};

} // namespace engine
