#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

class btCollisionObject;

namespace engine {

/// Which sides touched something during the last move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
inline bool any(CollisionFlags f, CollisionFlags bit) {
    return (std::uint8_t(f) & std::uint8_t(bit)) != 0;
}

/// A kinematic body moved only by Move: it slides along what it meets, climbs steps up to the
/// step offset and slopes up to the slope limit, and knows whether its last move ended on
/// walkable ground. It applies no gravity; the caller integrates its own velocity. The shape
/// stays upright whatever the object's rotation. Other queries and triggers see it as a solid.
class CharacterController : public Collider {
public:
    enum class Shape { Capsule, Box };

    CharacterController();
    ~CharacterController() override;

    /// Moves by the displacement (world units), sliding along obstacles. Returns the sides that
    /// touched. Does nothing while the controller is outside the world.
    CollisionFlags Move(const glm::vec3& displacement);
    /// Puts the controller at a position (of its object) at once, without sweeping.
    void teleport(const glm::vec3& position);

    bool isGrounded() const { return m_grounded; }
    CollisionFlags collisionFlags() const { return m_flags; }
    /// Displacement actually made by the last move divided by the frame (or fixed step) time.
    const glm::vec3& velocity() const { return m_velocity; }

    Shape shapeKind() const { return m_shapeKind; }
    void setShapeKind(Shape kind);
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    /// Full edge lengths of the box shape.
    const glm::vec3& boxSize() const { return m_boxSize; }
    void setBoxSize(const glm::vec3& size);
    float slopeLimit() const { return m_slopeLimit; }
    void setSlopeLimit(float degrees);
    float stepOffset() const { return m_stepOffset; }
    void setStepOffset(float offset);
    /// Gap kept between the shape and what it touches, so the next sweep starts free.
    float skinWidth() const { return m_skinWidth; }
    void setSkinWidth(float width);

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    bool followsRotation() const override { return false; }

private:
    enum class Pass { Up, Side, Down };
    /// One attempt at a move: lift (a step or a rise), across, then down.
    glm::vec3 pass(glm::vec3 position, const glm::vec3& across, float vertical, bool step);
    glm::vec3 slide(glm::vec3 position, glm::vec3 motion, Pass pass);
    glm::vec3 depenetrate(glm::vec3 position);
    bool walkable(const glm::vec3& normal) const;

    std::unique_ptr<btCollisionObject> m_probe;
    Shape m_shapeKind = Shape::Capsule;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    glm::vec3 m_boxSize{1, 2, 1};
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.02f;
    bool m_grounded = false;
    CollisionFlags m_flags = CollisionFlags::None;
    glm::vec3 m_velocity{0};
};

} // namespace engine
