/*
 * Moves an upright body by sweeping its shape through the physics world. Move syncs the pose,
 * pushes the body out of overlaps and then runs pass, which splits the displacement into up,
 * sideways and down slides. The slides record contacts and grounding in members, so Move clears
 * these before each attempt and puts back the stepped attempt's values when that one wins. The
 * final position goes back to the object's transform, and the velocity comes from the distance
 * covered.
 */
#include "engine/physics/CharacterController.h"

#include "engine/app/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

namespace {
// Limits both the surfaces one slide can turn along and the rounds of overlap removal, so a tight
// corner cannot loop forever.
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
} // namespace

CharacterController::CharacterController() : m_probe(std::make_unique<btCollisionObject>()) {}
CharacterController::~CharacterController() = default;

void CharacterController::setShapeKind(Shape kind) {
    m_shapeKind = kind;
    shapeChanged();
}
void CharacterController::setRadius(float radius) {
    m_radius = std::max(0.01f, radius);
    shapeChanged();
}
void CharacterController::setHeight(float height) {
    m_height = std::max(0.0f, height);
    shapeChanged();
}
void CharacterController::setBoxSize(const glm::vec3& size) {
    m_boxSize = glm::max(glm::abs(size), glm::vec3(0.01f));
    shapeChanged();
}
void CharacterController::setSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}
void CharacterController::setStepOffset(float offset) {
    m_stepOffset = std::max(0.0f, offset);
}
void CharacterController::setSkinWidth(float width) {
    m_skinWidth = std::max(0.0001f, width);
}

std::unique_ptr<btCollisionShape> CharacterController::makeShape(const glm::vec3& scale) const {
    if (m_shapeKind == Shape::Box) return std::make_unique<btBoxShape>(toBt(m_boxSize * scale * 0.5f));
    float across = std::max(scale.x, scale.z);
    return makeCapsuleShape(m_radius * across, m_height * scale.y, 1);
}

bool CharacterController::walkable(const glm::vec3& normal) const {
    // The y of a unit normal is the cosine of the slope angle, so a limit of 45 degrees accepts y
    // from about 0.707. The tolerance keeps a slope exactly at the limit walkable.
    return normal.y >= std::cos(glm::radians(m_slopeLimit)) - kTiny;
}

CollisionFlags CharacterController::Move(const glm::vec3& displacement) {
    // Returning here leaves the flags, grounding and velocity of the previous move as they were.
    if (!world() || !std::isfinite(displacement.x) || !std::isfinite(displacement.y) ||
        !std::isfinite(displacement.z))
        return CollisionFlags::None;
    // Pick up a pose set through the transform since the last move.
    syncTransform();
    // Taken before depenetrate, so the velocity includes any push out of an overlap.
    glm::vec3 start = worldCenter();
    m_flags = CollisionFlags::None;
    m_grounded = false;
    glm::vec3 pos = depenetrate(start);

    glm::vec3 across{displacement.x, 0, displacement.z};
    float vertical = displacement.y;
    bool walking = vertical <= 0 && glm::length(across) > kTiny && m_stepOffset > 0;
    glm::vec3 stepped = pass(pos, across, vertical, walking);
    // A step attempt that ran into something may end worse than a plain move (an edge too high
    // to climb pushes the lifted body back as it comes down): keep whichever got further.
    if (walking && any(m_flags, CollisionFlags::Sides)) {
        CollisionFlags steppedFlags = m_flags;
        bool steppedGrounded = m_grounded;
        m_flags = CollisionFlags::None;
        m_grounded = false;
        glm::vec3 plain = pass(pos, across, vertical, false);
        glm::vec3 dir = glm::normalize(across);
        // Progress counts only along the wanted direction. On a tie the stepped attempt wins, and
        // its flags must be put back because the plain pass overwrote them.
        if (glm::dot(stepped - pos, dir) >= glm::dot(plain - pos, dir) - kTiny) {
            m_flags = steppedFlags;
            m_grounded = steppedGrounded;
        } else {
            stepped = plain;
        }
    }
    pos = stepped;

    // Undoes worldCenter for a body that ignores rotation: the shape's centre less the scaled
    // offset is the object's position.
    glm::vec3 offset = (center() + shapeOffset()) * transform().lossyScale();
    transform().setPosition(pos - offset);
    syncTransform();
    float dt = engine().time().deltaTime();
    m_velocity = dt > 0 ? (pos - start) / dt : glm::vec3(0);
    return m_flags;
}

glm::vec3 CharacterController::pass(glm::vec3 pos, const glm::vec3& across, float vertical, bool step) {
    // Walking lifts the body by the step offset first, so that low steps pass under it, and puts
    // it down again afterwards; a move that rises (a jump) takes its rise instead.
    float lift = 0;
    if (vertical > 0) {
        pos = slide(pos, {0, vertical, 0}, Pass::Up);
    } else if (step) {
        glm::vec3 up = slide(pos, {0, m_stepOffset, 0}, Pass::Up);
        // Only the height really gained is given back: a ceiling 0.1 above and a skin of 0.02 turn
        // a 0.3 step into a 0.08 lift.
        lift = up.y - pos.y;
        pos = up;
    }
    if (glm::length(across) > kTiny) pos = slide(pos, across, Pass::Side);
    // A lift of 0.3 and a vertical of -0.1 sweep down 0.4. Only this sweep can set m_grounded, so
    // a rising move, or a level one without a lift, ends ungrounded.
    float down = lift + std::max(0.0f, -vertical);
    if (down > kTiny) pos = slide(pos, {0, -down, 0}, Pass::Down);
    return pos;
}

glm::vec3 CharacterController::slide(glm::vec3 pos, glm::vec3 motion, Pass pass) {
    // The cast holds because makeShape builds only boxes and capsules, which are both convex.
    auto* convex = static_cast<btConvexShape*>(shape());
    for (int i = 0; i < kSlideIterations; ++i) {
        float length = glm::length(motion);
        if (length < kTiny) break;
        glm::vec3 dir = motion / length;
        RaycastHit hit;
        if (!world()->sweep(*convex, pos, pos + motion, *this, hit)) {
            pos += motion;
            break;
        }
        // Stops short of the surface by the skin width. The clamp keeps a body already closer than
        // that from moving backwards.
        float travel = std::max(0.0f, hit.distance - m_skinWidth);
        pos += dir * travel;
        glm::vec3 n = hit.normal;
        if (walkable(n)) {
            m_flags = m_flags | CollisionFlags::Below;
            // Walkable ground ends the downward sweep, so a standing body does not creep down a
            // gentle slope.
            if (pass == Pass::Down) {
                m_grounded = true;
                break;
            }
        } else if (n.y < -0.7f) {
            m_flags = m_flags | CollisionFlags::Above;
        } else {
            m_flags = m_flags | CollisionFlags::Sides;
        }
        glm::vec3 rest = dir * (length - travel);
        // Sideways, a surface too steep to walk is a wall: slide along it without climbing.
        if (pass == Pass::Side && !walkable(n)) {
            glm::vec3 flat{n.x, 0, n.z};
            float fl = glm::length(flat);
            // A normal that points almost straight down has no usable flat part, so it stays as it
            // is.
            n = fl > kTiny ? flat / fl : n;
        }
        // Drops the part of the remaining motion that runs into the surface: rest (1, 0, 0)
        // against normal (-0.6, 0, 0.8) leaves (0.64, 0, 0.48).
        motion = rest - n * glm::dot(rest, n);
        if (pass == Pass::Up) break; // a ceiling ends the lift
    }
    return pos;
}

glm::vec3 CharacterController::depenetrate(glm::vec3 pos) {
    // Set on each call, since a rebuild destroys the shape the probe last pointed at. Trial poses
    // go to the probe and leave the collider's own object alone.
    m_probe->setCollisionShape(shape());
    for (int i = 0; i < kSlideIterations; ++i) {
        m_probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        glm::vec3 push;
        if (!world()->penetration(*m_probe, *this, push)) break;
        float len = glm::length(push);
        if (len < kTiny) break;
        // The extra skin width leaves a gap, so the sweeps that follow do not start in contact.
        pos += push + push / len * m_skinWidth;
    }
    return pos;
}

// Grounding, flags and velocity describe a sweep from the old place, so they are cleared. If the
// new place overlaps something, the next Move pushes the body out.
void CharacterController::teleport(const glm::vec3& position) {
    transform().setPosition(position);
    m_grounded = false;
    m_flags = CollisionFlags::None;
    m_velocity = glm::vec3(0);
    syncTransform();
}

} // namespace engine
