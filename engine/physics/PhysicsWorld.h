#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/objects/Object.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;

namespace engine {

class Collider;

/// Which colliders a query looks at: a layer mask (none: the settings' default query layers),
/// whether triggers count, and one collider to leave out (the caster's own).
struct QueryFilter {
    std::optional<std::uint32_t> layers;
    QueryTriggers triggers = QueryTriggers::UseSettings;
    const Collider* ignore = nullptr;
};

/// The collision world of the running scene: holds every enabled collider, answers queries and
/// reports trigger enter / exit once per fixed step. Install it with Engine::addSystem before
/// any collider is enabled.
class PhysicsWorld final : public EngineSystem {
public:
    /// Rays and casts asked for with no limit stop here (10 km), which keeps hit distances exact
    /// to about a millimetre in single precision.
    static constexpr float kUnlimited = 10000.0f;

    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsSettings& settings() { return m_settings; }
    const PhysicsSettings& settings() const { return m_settings; }
    PhysicsLayers& layers() { return m_layers; }
    const PhysicsLayers& layers() const { return m_layers; }

    /// Moves every non-static collider to its object's pose, then computes trigger contacts.
    void fixedStep(Engine& engine) override;
    /// Moves every non-static collider to its object's pose now (queries see poses as of the
    /// last fixed step or this call).
    void syncTransforms();

    // Queries. Hits and overlaps go into caller-owned vectors (cleared first) so that a caller
    // that keeps its vector allocates nothing per call.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, const QueryFilter& filter = {}) const;
    /// Every collider the ray meets, each once (its nearest hit), nearest first.
    int raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits,
                   const QueryFilter& filter = {}) const;
    /// A ray from start to end.
    bool linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                  const QueryFilter& filter = {}) const;
    bool sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                    const QueryFilter& filter = {}) const;
    /// Every collider the moving sphere meets, each once, nearest first.
    int sphereCastAll(const Ray& ray, float radius, float maxDistance, std::vector<RaycastHit>& hits,
                      const QueryFilter& filter = {}) const;
    /// Colliders that overlap the shape, in the order they were created.
    int overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                      const QueryFilter& filter = {}) const;
    int overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   std::vector<Collider*>& out, const QueryFilter& filter = {}) const;
    /// A capsule between the centres of its two end spheres.
    int overlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                       std::vector<Collider*>& out, const QueryFilter& filter = {}) const;
    bool checkSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {}) const;

    /// Makes two colliders pass through each other (and not trigger each other) until undone.
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b) const;
    /// Whether two colliders may touch: their layers collide and the pair is not ignored.
    bool canCollide(const Collider& a, const Collider& b) const;

    /// A sweep of a convex shape for the character controller: nearest hit on a collider that
    /// can collide with self, not a trigger, whose surface faces the motion.
    bool sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to, const Collider& self,
               RaycastHit& hit) const;
    /// Deepest penetration of a shape placed at position against solids that can touch self:
    /// fills the push that takes it out; false when it is free.
    bool penetration(btCollisionObject& probe, const Collider& self, glm::vec3& push) const;

    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t triggerContactCount() const { return m_pairs.size(); }

private:
    friend class Collider;
    struct Pair {
        std::uint64_t key;
        Ref<Collider> a, b;
    };
    struct Event {
        Ref<Collider> a, b;
        std::uint64_t key;
        bool enter;
    };

    std::uint64_t nextTriggerStep() const { return m_triggerStep + 1; }
    void add(Collider& collider);
    void remove(Collider& collider);
    void aabbChanged(Collider& collider);
    void layerChanged(Collider& collider);
    void setFilter(Collider& collider);
    void findPairs(Collider& collider);
    void refreshLayers();
    void updateTriggers();
    void deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool enter);
    bool hitsTriggers(const QueryFilter& filter) const;
    std::uint32_t layersOf(const QueryFilter& filter) const;
    int overlap(btCollisionObject& probe, std::vector<Collider*>& out, const QueryFilter& filter) const;
    int convexCast(const btConvexShape& shape, const Ray& ray, float maxDistance,
                   std::vector<RaycastHit>& hits, bool all, const QueryFilter& filter) const;

    PhysicsSettings m_settings;
    PhysicsLayers m_layers;
    struct Bullet;
    std::unique_ptr<Bullet> m_bt;
    std::vector<Collider*> m_colliders;
    std::vector<Collider*> m_moving;   // non-static colliders, synced every step
    std::vector<Collider*> m_triggers; // trigger colliders
    std::vector<Pair> m_pairs;         // current trigger contacts, sorted by key
    std::vector<Pair> m_nextPairs;
    std::vector<Event> m_events;
    std::vector<Event> m_changes; // contacts that begin or end this step
    bool m_contactsUnsure = false; // pairs were found again and lost their contact marks
    std::uint64_t m_triggerStep = 0; // trigger updates so far
    std::uint64_t m_layersVersion = 0; // the layer matrix the broadphase's filters were set from
    std::unordered_set<std::uint64_t> m_ignored;
    mutable std::vector<Collider*> m_skip;
};

} // namespace engine
