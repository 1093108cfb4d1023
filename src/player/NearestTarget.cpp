/*
 * Picks the nearest resource or creature the player faces, measuring on the ground from the player
 * to the object's edge. Both searches walk their candidates, the spawner's list or the colliders
 * from a physics query, and pass each through facedGap, which returns the gap or a negative number
 * to reject it. The smallest gap wins, and on a tie the first one found stays.
 */
#include "player/NearestTarget.h"

#include "world/SpawnResourceController.h"
#include "world/UniqueObject.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace NearestTarget {

namespace {

// How far the object's aim box reaches out from its centre, on the ground.
float radius(const UniqueObject& o) {
    // At least 0.5 before scaling, also for objects without a box. A box 3 wide and 1 deep at
    // scale 2 gives 1.5 * 2 = 3.
    float r = 0.5f;
    for (const engine::BoxCollider* b : o.gameObject().getComponents<engine::BoxCollider>())
        r = std::max(r, 0.5f * std::max(b->size().x, b->size().z));
    const glm::vec3 s = o.transform().lossyScale();
    return r * std::max(s.x, s.z);
}

// The gap to the object's edge when it counts as faced, else none (a negative number).
float facedGap(const UniqueObject& o, const glm::vec3& at, const glm::vec3& forward, float reach) {
    glm::vec3 d = o.transform().position() - at;
    // Height is dropped, so a slope or a tall object does not add to the distance.
    d.y = 0;
    const float len = glm::length(d);
    const float gap = len - radius(o);
    if (gap > reach) return -1;
    glm::vec3 f = forward;
    f.y = 0;
    // Within 0.5 of the edge the direction no longer matters.
    const bool beside = gap <= 0.5f;
    // A dot product of 0.3 allows about 72 degrees to either side. A forward vector with no ground
    // part stays zero, gives 0 and so faces nothing.
    if (!beside && (len <= 0 || glm::dot(d / len, glm::length(f) > 0 ? glm::normalize(f) : f) < 0.3f))
        return -1;
    // Standing inside the radius makes the gap negative, which callers would read as a rejection,
    // so it becomes 0.
    return std::max(gap, 0.f);
}

} // namespace

UniqueObject* Resource(const glm::vec3& at, const glm::vec3& forward, float reach) {
    const SpawnResourceController* spawner = SpawnResourceController::Instance();
    if (!spawner) return nullptr;
    UniqueObject* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (const engine::Ref<UniqueObject>& r : spawner->objects) {
        UniqueObject* o = r.get();
        if (!o || !o->gameObject().activeInHierarchy()) continue;
        const float gap = facedGap(*o, at, forward, reach);
        if (gap >= 0 && gap < bestGap) {
            best = o;
            bestGap = gap;
        }
    }
    return best;
}

UniqueObject* Creature(const glm::vec3& at, const glm::vec3& forward, float reach) {
    engine::Engine* e = engine::Engine::current();
    engine::PhysicsWorld* physics = e ? e->system<engine::PhysicsWorld>() : nullptr;
    if (!physics) return nullptr;
    // Kept between calls to reuse its memory; it must be cleared before each query.
    thread_local std::vector<engine::Collider*> found;
    found.clear();
    // The sphere is deliberately wider than reach: it only collects candidates, and facedGap
    // applies the exact limit on the ground.
    physics->overlapSphere(at, reach + 6, found);
    UniqueObject* best = nullptr;
    float bestGap = std::numeric_limits<float>::max();
    for (engine::Collider* c : found) {
        engine::GameObject& g = c->gameObject();
        if (g.tag() != "Animals") continue;
        UniqueObject* o = g.getComponent<UniqueObject>();
        if (!o || !g.activeInHierarchy()) continue;
        const float gap = facedGap(*o, at, forward, reach);
        if (gap >= 0 && gap < bestGap) {
            best = o;
            bestGap = gap;
        }
    }
    return best;
}

} // namespace NearestTarget
