/*
 * Ties an object's transform to a Bullet collision object and its shape. Enabling adds the
 * collider to the physics world; from then on syncTransform rebuilds the shape if the scale
 * changed, places it and keeps the cached bounds current. Changes of size or kind go through
 * shapeChanged, which takes the collider out of the world and adds it again. Outside the world,
 * setters just store their values.
 */
#include "engine/physics/Collider.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

namespace {
std::uint32_t g_nextSerial = 1;
}

Collider::Collider() : m_object(std::make_unique<btCollisionObject>()), m_serial(g_nextSerial++) {
    // Leads from the bare Bullet object back to its collider.
    m_object->setUserPointer(this);
}

Collider::~Collider() {
    // Leaves the world while the Bullet object and shape still exist.
    if (m_world) m_world->remove(*this);
}

void Collider::setStatic(bool isStatic) {
    if (m_isStatic == isStatic) return;
    m_isStatic = isStatic;
    shapeChanged();
}

void Collider::setTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
    m_center = center;
    if (m_world) syncTransform();
}

int Collider::layer() const {
    return gameObject().layer();
}

glm::vec3 Collider::worldCenter() const {
    const Transform& t = transform();
    glm::vec3 offset = (m_center + shapeOffset()) * t.lossyScale();
    // The offset is scaled along the local axes first and only then rotated.
    return t.position() + (followsRotation() ? t.rotation() * offset : offset);
}

void Collider::syncTransform() {
    if (!m_world) return;
    glm::vec3 scale = glm::abs(transform().lossyScale());
    // A shape is built for one scale, so only a changed scale pays for a new one. The absolute
    // value gives mirrored objects a positive size.
    if (scale != m_builtScale) rebuild();
    place();
    m_world->aabbChanged(*this);
}

void Collider::place() {
    const Transform& t = transform();
    glm::vec3 at = worldCenter();
    glm::quat turn = t.rotation();
    // A pose broken by bad arithmetic elsewhere keeps the last good one rather than poisoning the tree.
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || !std::isfinite(turn.w) ||
        !std::isfinite(turn.x) || !std::isfinite(turn.y) || !std::isfinite(turn.z))
        return;
    btTransform bt;
    bt.setOrigin(toBt(at));
    bt.setRotation(followsRotation() ? toBt(turn) : btQuaternion::getIdentity());
    const btTransform& was = m_object->getWorldTransform();
    // An unchanged pose stops here and leaves m_placedAt alone, so the collider does not count as
    // newly placed.
    if (bt.getOrigin() == was.getOrigin() && bt.getBasis() == was.getBasis()) return;
    m_object->setWorldTransform(bt);
    refreshBounds();
    m_placedAt = m_world->nextTriggerStep();
}

void Collider::rebuild() {
    m_builtScale = glm::abs(transform().lossyScale());
    m_shape = makeShape(m_builtScale);
    // The assignment above has already destroyed the old shape, so the Bullet object must point at
    // the new one before anything reads it.
    m_object->setCollisionShape(m_shape.get());
    refreshBounds();
    m_placedAt = m_world->nextTriggerStep();
}

void Collider::refreshBounds() {
    if (!m_shape) return;
    btVector3 lo, hi;
    m_shape->getAabb(m_object->getWorldTransform(), lo, hi);
    m_boundsMin = toGlm(lo);
    m_boundsMax = toGlm(hi);
}

void Collider::shapeChanged() {
    // Leaving and re-entering the world ends this collider's trigger contacts; they begin again at
    // the next step if they still hold.
    if (!m_world) return;
    // Copied first because m_world says whether the collider is in the world, so it cannot be
    // relied on after remove.
    PhysicsWorld* w = m_world;
    w->remove(*this);
    w->add(*this);
}

void Collider::OnEnable() {
    PhysicsWorld* w = engine().system<PhysicsWorld>();
    if (!w) {
        // The collider then stays outside the world, where syncTransform and shapeChanged do
        // nothing.
        Log::error("Collider on '{}' enabled with no physics world installed", gameObject().name());
        return;
    }
    w->add(*this);
}

void Collider::OnDisable() {
    if (m_world) m_world->remove(*this);
}

void Collider::OnLayerChanged() {
    if (m_world) m_world->layerChanged(*this);
}

} // namespace engine
