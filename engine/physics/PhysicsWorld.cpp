#include "engine/physics/PhysicsWorld.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

const std::string& RaycastHit::tag() const {
    return gameObject->tag();
}
const std::string& RaycastHit::name() const {
    return gameObject->name();
}

namespace {

Collider* colliderOf(const btCollisionObject* o) {
    return static_cast<Collider*>(o->getUserPointer());
}

Collider* colliderOf(const btBroadphaseProxy* p) {
    return colliderOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// Each proxy carries its layer's bit and the layers that collide with it, kept in step with the
// object's layer and the layer matrix, so a pair's layers are read without reaching its colliders.
bool layersMeet(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
}

// The broadphase keeps only pairs with a trigger in them whose layers collide: bodies passing each
// other or scenery, and zones that ignore each other, cost nothing. Ignored pairs are left to the
// step, since they can change while a pair lasts.
struct TriggerPairsOnly final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!layersMeet(p0, p1)) return false;
        const Collider* a = colliderOf(p0);
        const Collider* b = colliderOf(p1);
        return a && b && (a->isTrigger() || b->isTrigger());
    }
};

// Offers the pair cache each leaf a volume meets (the cache's filter decides).
struct PairFinder final : btDbvt::ICollide {
    PairFinder(btOverlappingPairCache& cache, btBroadphaseProxy* self) : cache(cache), self(self) {}
    void Process(const btDbvtNode* leaf) override {
        btBroadphaseProxy* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other != self) cache.addOverlappingPair(self, other);
    }
    btOverlappingPairCache& cache;
    btBroadphaseProxy* self;
};

} // namespace

// Queries ask the tree directly; trigger contacts start from the broadphase's pair list, to which
// a pair is added as soon as a new or moved leaf meets another, so a step tests only pairs whose
// bounds meet. The tree's own step (collide) is never run: it would move every proxy left alone
// for a while into its fixed tree at once, a long frame after a batch of scenery comes in. Nor
// does the tree look for pairs itself: a pair needs a trigger, so a moved trigger looks in the
// whole tree and anything else only among the triggers, which keeps bodies walking through
// scenery from walking the tree of scenery every step.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerPairsOnly filter;
    btHashedOverlappingPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btDbvt triggers; // the triggers' leaves, with the volumes their proxies have in the broadphase
    btNodeStack stack;
    Bullet() {
        pairs.setOverlapFilterCallback(&filter);
        broadphase.m_deferedcollide = true;
    }
};

namespace {

// How far a moving collider's broadphase leaf reaches past its bounds, in metres.
constexpr btScalar kMovingLead = 0.3f;

std::uint64_t pairKey(const Collider& a, const Collider& b) {
    std::uint64_t x = a.serial(), y = b.serial();
    return x < y ? (x << 32) | y : (y << 32) | x;
}

// Shared admission rule of every query: layer, trigger rule, the ignored collider and a skip list.
struct Admit {
    std::uint32_t layers;
    bool triggers;
    const Collider* ignore;
    const std::vector<Collider*>* skip = nullptr;
    const PhysicsWorld* pairsOf = nullptr; // when set, pairs ignored with `ignore` are left out too

    bool operator()(const btCollisionObject* o) const {
        const Collider* c = colliderOf(o);
        if (!c || c == ignore || !((layers >> c->layer()) & 1u)) return false;
        if (c->isTrigger() && !triggers) return false;
        if (pairsOf && pairsOf->collisionIgnored(*ignore, *c)) return false;
        return !skip || std::find(skip->begin(), skip->end(), c) == skip->end();
    }
};

void fillHit(RaycastHit& hit, const btCollisionObject* o, const glm::vec3& point, const glm::vec3& normal,
             float distance, int triangle) {
    Collider* c = colliderOf(o);
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.isTrigger = c->isTrigger();
    hit.triangleIndex = triangle;
}

int triangleOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info) return -1;
    int type = o->getCollisionShape()->getShapeType();
    bool mesh = type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE || type == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
                type == TERRAIN_SHAPE_PROXYTYPE;
    return mesh ? info->m_triangleIndex : -1;
}

// Keeps the nearest hit per collider; Bullet reports a mesh once per triangle crossed.
void keepNearest(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
    for (RaycastHit& h : hits)
        if (h.collider == hit.collider) {
            if (hit.distance < h.distance) h = hit;
            return;
        }
    hits.push_back(hit);
}

void sortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->serial() < b.collider->serial();
    });
}

/// Keeps a hit for a query: every collider's nearest one for the "all" kinds (the cast goes on
/// to the end), else only the closest so far (the cast is shortened to it).
btScalar takeHit(std::vector<RaycastHit>& hits, const RaycastHit& hit, bool all, btScalar fraction,
                 btScalar& closest) {
    if (all) {
        keepNearest(hits, hit);
        return closest;
    }
    closest = fraction;
    hits.assign(1, hit);
    return fraction;
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const Admit& admit, const Ray& ray, float length, bool all, std::vector<RaycastHit>& hits)
        : admit(admit), ray(ray), length(length), all(all), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        float d = float(r.m_hitFraction) * length;
        RaycastHit hit;
        fillHit(hit, r.m_collisionObject, ray.at(d), glm::normalize(toGlm(n)), d,
                triangleOf(r.m_collisionObject, r.m_localShapeInfo));
        m_collisionObject = r.m_collisionObject;
        return takeHit(hits, hit, all, r.m_hitFraction, m_closestHitFraction);
    }
    Admit admit;
    Ray ray;
    float length;
    bool all;
    std::vector<RaycastHit>& hits;
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const Admit& admit, const glm::vec3& from, const glm::vec3& motion, bool all,
                  bool facingOnly, std::vector<RaycastHit>& hits)
        : admit(admit), from(from), motion(motion), all(all), facingOnly(facingOnly), hits(hits) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        glm::vec3 normal = toGlm(n);
        float len = glm::length(normal);
        normal = len > 0 ? normal / len : glm::vec3(0, 1, 0);
        // A surface the shape is already leaving does not stop it.
        if (facingOnly && glm::dot(normal, motion) >= 0) return m_closestHitFraction;
        float d = float(r.m_hitFraction) * glm::length(motion);
        RaycastHit hit;
        fillHit(hit, r.m_hitCollisionObject, toGlm(r.m_hitPointLocal), normal, d,
                triangleOf(r.m_hitCollisionObject, r.m_localShapeInfo));
        return takeHit(hits, hit, all, r.m_hitFraction, m_closestHitFraction);
    }
    Admit admit;
    glm::vec3 from, motion;
    bool all, facingOnly;
    std::vector<RaycastHit>& hits;
};

// The shape tests also report the nearest points of shapes still apart, up to their margins
// (a sphere's whole radius): only points within the contact distance are a touch.
bool touchingPoint(const btManifoldPoint& cp) {
    return cp.getDistance() <= gContactBreakingThreshold;
}

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Admit& admit, std::vector<Collider*>& out) : admit(admit), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return admit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (!touchingPoint(cp)) return 0;
        for (const btCollisionObjectWrapper* w : {w0, w1}) {
            Collider* c = colliderOf(w->getCollisionObject());
            if (c && w->getCollisionObject() != probe && std::find(out.begin(), out.end(), c) == out.end())
                out.push_back(c);
        }
        return 0;
    }
    Admit admit;
    std::vector<Collider*>& out;
    const btCollisionObject* probe = nullptr;
};

// A shape whose bounds lie wholly inside a sphere trigger touches it for sure: the shape test
// would report the depth it is in by. Creatures' sight zones hold the crowd around them this way,
// so most of their pairs need no shape test at all.
bool insideSphere(const btCollisionObject& trigger, const btBroadphaseProxy& other) {
    const btCollisionShape* shape = trigger.getCollisionShape();
    if (!shape || shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    const btVector3& lo = other.m_aabbMin;
    const btVector3& hi = other.m_aabbMax;
    if (!(lo.x() <= hi.x() && lo.y() <= hi.y() && lo.z() <= hi.z())) return false;
    const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
    const btVector3 half = (hi - lo) * btScalar(0.5);
    const btScalar reach = (trigger.getWorldTransform().getOrigin() - (lo + half)).length() + half.length();
    return reach < radius;
}

// A sphere and a box touch when the box's nearest point to the sphere's centre lies within the
// radius (and the contact distance). The general shape test finds that point iteratively and, for
// a wide sphere, stops metres short of it, so a creature's sight zone would hear bodies outside it.
std::optional<bool> sphereMeetsBox(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (!sa || !sb) return std::nullopt;
    const bool sphereFirst = sa->getShapeType() == SPHERE_SHAPE_PROXYTYPE && sb->getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxFirst = sa->getShapeType() == BOX_SHAPE_PROXYTYPE && sb->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (!sphereFirst && !boxFirst) return std::nullopt;
    const btCollisionObject& sphere = sphereFirst ? a : b;
    const btCollisionObject& box = sphereFirst ? b : a;
    const btScalar radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& at = box.getWorldTransform();
    const btVector3 local = at.invXform(sphere.getWorldTransform().getOrigin());
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    const btScalar reach = radius + gContactBreakingThreshold;
    return (local - nearest).length2() <= reach * reach;
}

struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (touchingPoint(cp)) touching = true;
        return 0;
    }
    bool touching = false;
};

struct DeepestCallback final : btCollisionWorld::ContactResultCallback {
    DeepestCallback(const PhysicsWorld& world, const Collider& self, const btCollisionObject* probe)
        : world(world), self(self), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return c && c != &self && !c->isTrigger() && world.canCollide(self, *c);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float depth = -float(cp.getDistance());
        if (depth <= deepest) return 0;
        // The normal points from the second object to the first; flip it so it leaves the other body.
        glm::vec3 n = toGlm(cp.m_normalWorldOnB);
        if (w0->getCollisionObject() != probe) n = -n;
        deepest = depth;
        push = n * depth;
        return 0;
    }
    const PhysicsWorld& world;
    const Collider& self;
    const btCollisionObject* probe;
    float deepest = 0;
    glm::vec3 push{0};
};

float clampLength(float maxDistance) {
    if (!(maxDistance >= 0)) return 0;
    return std::min(maxDistance, PhysicsWorld::kUnlimited);
}

bool validRay(const Ray& ray) {
    float l = glm::length(ray.direction);
    return std::isfinite(l) && l > 0 && std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) &&
           std::isfinite(ray.origin.z);
}

Ray normalised(const Ray& ray) {
    return {ray.origin, glm::normalize(ray.direction)};
}

} // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : m_settings(settings), m_bt(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : m_colliders) {
        m_bt->world.removeCollisionObject(c->m_object.get());
        c->m_world = nullptr;
        c->m_triggerLeaf = nullptr;
    }
}

void PhysicsWorld::add(Collider& c) {
    if (c.m_world) return;
    c.m_world = this;
    c.rebuild();
    c.place();
    btCollisionObject* o = c.m_object.get();
    int flags = o->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= c.isStatic() ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    m_bt->world.addCollisionObject(o);
    c.m_worldIndex = m_colliders.size();
    m_colliders.push_back(&c);
    if (!c.isStatic()) m_moving.push_back(&c);
    if (c.isTrigger()) m_triggers.push_back(&c);
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    if (!proxy) return;
    setFilter(c);
    if (c.isTrigger()) c.m_triggerLeaf = m_bt->triggers.insert(proxy->leaf->volume, proxy);
    findPairs(c);
}

void PhysicsWorld::setFilter(Collider& c) {
    btBroadphaseProxy* proxy = c.m_object->getBroadphaseHandle();
    if (!proxy) return;
    const int layer = c.layer();
    const bool known = layer >= 0 && layer < PhysicsLayers::kCount;
    proxy->m_collisionFilterGroup = known ? int(1u << layer) : 0;
    proxy->m_collisionFilterMask = int(m_layers.collisionMask(layer));
}

void PhysicsWorld::findPairs(Collider& c) {
    auto* proxy = static_cast<btDbvtProxy*>(c.m_object->getBroadphaseHandle());
    if (!proxy) return;
    PairFinder finder(m_bt->pairs, proxy);
    const btDbvtVolume& volume = proxy->leaf->volume;
    if (c.isTrigger())
        for (btDbvt& set : m_bt->broadphase.m_sets)
            set.collideTVNoStackAlloc(set.m_root, volume, m_bt->stack, finder);
    else
        m_bt->triggers.collideTVNoStackAlloc(m_bt->triggers.m_root, volume, m_bt->stack, finder);
}

void PhysicsWorld::layerChanged(Collider& c) {
    btBroadphaseProxy* proxy = c.m_object->getBroadphaseHandle();
    if (!proxy) return;
    m_contactsUnsure = true;
    // Its pairs are found again under the new layer; those that still hold keep their contact.
    setFilter(c);
    m_bt->pairs.removeOverlappingPairsContainingProxy(proxy, &m_bt->dispatcher);
    findPairs(c);
}

void PhysicsWorld::refreshLayers() {
    if (m_layers.version() == m_layersVersion) return;
    m_layersVersion = m_layers.version();
    m_contactsUnsure = true;
    for (Collider* c : m_colliders)
        setFilter(*c);
    btBroadphasePairArray& pairs = m_bt->pairs.getOverlappingPairArray();
    while (pairs.size() > 0) {
        const btBroadphasePair& last = pairs[pairs.size() - 1];
        m_bt->pairs.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &m_bt->dispatcher);
    }
    for (Collider* c : m_triggers)
        findPairs(*c);
}

void PhysicsWorld::remove(Collider& c) {
    if (c.m_world != this) return;
    // Contacts of a collider that leaves end now, while both sides can still be told.
    std::vector<Event> exits;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->a.refersTo(&c) || it->b.refersTo(&c)) {
            if (m_settings.exitOnDisable) exits.push_back({it->a, it->b, it->key, false});
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (c.m_triggerLeaf) {
        m_bt->triggers.remove(c.m_triggerLeaf);
        c.m_triggerLeaf = nullptr;
    }
    m_bt->world.removeCollisionObject(c.m_object.get());
    Collider* last = m_colliders.back();
    m_colliders[c.m_worldIndex] = last;
    last->m_worldIndex = c.m_worldIndex;
    m_colliders.pop_back();
    auto drop = [&](std::vector<Collider*>& v) {
        if (auto it = std::find(v.begin(), v.end(), &c); it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    };
    drop(m_moving);
    drop(m_triggers);
    c.m_world = nullptr;
    // Only the side that stays is told: the leaving collider's object is going away or off.
    for (const Event& e : exits)
        deliver(e.a.refersTo(&c) ? e.b : e.a, e.a.refersTo(&c) ? e.a : e.b, false);
}

void PhysicsWorld::aabbChanged(Collider& c) {
    auto* proxy = static_cast<btDbvtProxy*>(c.m_object->getBroadphaseHandle());
    if (!proxy) return m_bt->world.updateSingleAabb(c.m_object.get());
    // A moving collider's leaf reaches a lead beyond its bounds, so a creature walking about
    // leaves its leaf, and looks for pairs again, only every few steps instead of every step.
    // The proxy's own bounds stay exact (the same ones the world would set): trigger tests
    // read them. Scenery and absurd sizes take the world's own path.
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    const btVector3 lo = toBt(c.m_boundsMin) - reach, hi = toBt(c.m_boundsMax) + reach;
    if (!c.isStatic() && (hi - lo).length2() < btScalar(1e12)) {
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
        btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        if (proxy->leaf->volume.Contain(volume)) return;
        volume.Expand(btVector3(kMovingLead, kMovingLead, kMovingLead));
        m_bt->broadphase.m_sets[0].update(proxy->leaf, volume);
        if (c.m_triggerLeaf) m_bt->triggers.update(c.m_triggerLeaf, volume);
        return findPairs(c);
    }
    const btDbvtNode* leaf = proxy->leaf;
    const btDbvtVolume before = leaf->volume;
    m_bt->world.updateSingleAabb(c.m_object.get());
    // The tree's leaves reach a margin and a lead beyond the shape, so most moves leave the leaf as
    // it was: only a leaf that changed can meet a new one.
    if (proxy->leaf == leaf && !NotEqual(proxy->leaf->volume, before)) return;
    if (c.m_triggerLeaf) {
        btDbvtVolume now = proxy->leaf->volume;
        m_bt->triggers.update(c.m_triggerLeaf, now);
    }
    findPairs(c);
}

void PhysicsWorld::syncTransforms() {
    for (Collider* c : m_moving)
        c->syncTransform();
}

void PhysicsWorld::fixedStep(Engine&) {
    syncTransforms();
    updateTriggers();
}

void PhysicsWorld::updateTriggers() {
    refreshLayers();
    ++m_triggerStep;
    // Whether each pair's contact is among the current ones is kept with the pair, so a step lists
    // only the contacts that begin or end. When pairs were dropped and found again (a layer
    // changed) that mark is lost with them, and the step lists every contact instead.
    const bool full = m_contactsUnsure;
    m_contactsUnsure = false;
    // A shape test's answer holds while neither collider moves or changes shape, so each pair
    // keeps its answers in its spare field: the step they were found in (above 5 bits), whether it
    // is a current contact, and per direction (trigger first, then the other) whether it was
    // tested and whether it touched.
    constexpr std::uint64_t kInContact = 16;
    constexpr int kStepShift = 5;
    auto touches = [&](Collider& t, Collider& other, std::uint64_t& memo, int direction) {
        // The trigger's bounds against the other's (which reach the contact distance further
        // once it has been moved): shapes whose boxes part by more cannot touch.
        glm::vec3 lo, hi;
        t.bounds(lo, hi);
        const btBroadphaseProxy* p = other.m_object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(toBt(lo), toBt(hi), p->m_aabbMin, p->m_aabbMax)) return false;
        const std::uint64_t tested = 1u << (2 * direction), touched = 2u << (2 * direction);
        if (!(memo & tested) && insideSphere(*t.m_object, *p)) memo |= tested | touched;
        if (!(memo & tested))
            if (const std::optional<bool> meets = sphereMeetsBox(*t.m_object, *other.m_object))
                memo |= tested | (*meets ? touched : 0);
        if (!(memo & tested)) {
            TouchCallback touch;
            m_bt->world.contactPairTest(t.m_object.get(), other.m_object.get(), touch);
            memo |= tested | (touch.touching ? touched : 0);
        }
        return (memo & touched) != 0;
    };
    auto change = [&](Collider* a, Collider* b, bool enter) {
        const bool first = a->serial() < b->serial();
        m_changes.push_back({first ? a : b, first ? b : a, pairKey(*a, *b), enter});
    };
    m_nextPairs.clear();
    m_changes.clear();
    btBroadphasePairArray& pairs = m_bt->pairs.getOverlappingPairArray();
    for (int i = 0, n = pairs.size(); i < n; ++i) {
        btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
        btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
        auto memo = std::uint64_t(reinterpret_cast<std::uintptr_t>(pairs[i].m_internalInfo1));
        Collider* a = colliderOf(p0);
        Collider* b = colliderOf(p1);
        // The tree adds a pair when a moved leaf meets another and leaves its removal to us: a
        // pair whose leaves have parted goes (the last pair takes its place).
        if (!Intersect(static_cast<btDbvtProxy*>(p0)->leaf->volume, static_cast<btDbvtProxy*>(p1)->leaf->volume)) {
            if (!full && (memo & kInContact)) change(a, b, false);
            m_bt->pairs.removeOverlappingPair(p0, p1, &m_bt->dispatcher);
            --i;
            --n;
            continue;
        }
        if ((memo >> kStepShift) < std::max(a->m_placedAt, b->m_placedAt))
            memo = (memo & kInContact) | (m_triggerStep << kStepShift);
        const bool may = (!a->isStatic() || !b->isStatic() || m_settings.staticPairsTrigger) &&
                         layersMeet(p0, p1) && !collisionIgnored(*a, *b);
        const bool touching = may && ((a->isTrigger() && touches(*a, *b, memo, 0)) ||
                                      (b->isTrigger() && touches(*b, *a, memo, 1)));
        const bool was = (memo & kInContact) != 0;
        memo = touching ? memo | kInContact : memo & ~kInContact;
        pairs[i].m_internalInfo1 = reinterpret_cast<void*>(std::uintptr_t(memo));
        if (full) {
            if (!touching) continue;
            bool first = a->serial() < b->serial();
            m_nextPairs.push_back({pairKey(*a, *b), first ? a : b, first ? b : a});
        } else if (touching != was) {
            change(a, b, touching);
        }
    }

    m_events.clear();
    if (full) {
        std::sort(m_nextPairs.begin(), m_nextPairs.end(),
                  [](const Pair& a, const Pair& b) { return a.key < b.key; });
        auto oldIt = m_pairs.begin(), newIt = m_nextPairs.begin();
        while (oldIt != m_pairs.end() || newIt != m_nextPairs.end()) {
            if (newIt == m_nextPairs.end() || (oldIt != m_pairs.end() && oldIt->key < newIt->key)) {
                m_events.push_back({oldIt->a, oldIt->b, oldIt->key, false});
                ++oldIt;
            } else if (oldIt == m_pairs.end() || newIt->key < oldIt->key) {
                m_events.push_back({newIt->a, newIt->b, newIt->key, true});
                ++newIt;
            } else {
                ++oldIt;
                ++newIt;
            }
        }
        std::swap(m_pairs, m_nextPairs);
    } else if (!m_changes.empty()) {
        // The few contacts that changed, in key order, merged into the current ones.
        std::sort(m_changes.begin(), m_changes.end(),
                  [](const Event& a, const Event& b) { return a.key < b.key; });
        auto it = m_pairs.begin();
        for (Event& e : m_changes) {
            while (it != m_pairs.end() && it->key < e.key)
                m_nextPairs.push_back(std::move(*it++));
            const bool current = it != m_pairs.end() && it->key == e.key;
            if (e.enter && !current) {
                m_nextPairs.push_back({e.key, e.a, e.b});
                m_events.push_back(std::move(e));
            } else if (!e.enter && current) {
                ++it;
                m_events.push_back(std::move(e));
            }
        }
        while (it != m_pairs.end())
            m_nextPairs.push_back(std::move(*it++));
        std::swap(m_pairs, m_nextPairs);
    }

    // Listeners may enable, disable or destroy colliders; an enter whose pair has already ended
    // by then is not sent. Events are moved out so a listener's own queries cannot disturb them.
    std::vector<Event> events;
    events.swap(m_events);
    auto current = [&](std::uint64_t key) {
        auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                                   [](const Pair& p, std::uint64_t k) { return p.key < k; });
        return it != m_pairs.end() && it->key == key;
    };
    for (const Event& e : events) {
        if (e.enter && !current(e.key)) continue;
        deliver(e.a, e.b, e.enter);
        if (e.enter && !current(e.key)) continue;
        deliver(e.b, e.a, e.enter);
    }
    events.clear();
    m_events.swap(events);
}

void PhysicsWorld::deliver(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    if (!self || !other) return;
    GameObject& o = self->gameObject();
    const auto& comps = o.components();
    for (std::size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (auto* l = dynamic_cast<TriggerListener*>(c)) {
            if (!other) return;
            if (enter)
                l->OnTriggerEnter(*other);
            else
                l->OnTriggerExit(*other);
        }
    }
}

void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        m_ignored.insert(pairKey(a, b));
    else
        m_ignored.erase(pairKey(a, b));
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
    return !m_ignored.empty() && m_ignored.count(pairKey(a, b)) != 0;
}

bool PhysicsWorld::canCollide(const Collider& a, const Collider& b) const {
    return m_layers.collides(a.layer(), b.layer()) && !collisionIgnored(a, b);
}

bool PhysicsWorld::hitsTriggers(const QueryFilter& f) const {
    return f.triggers == QueryTriggers::UseSettings ? m_settings.queriesHitTriggers
                                                    : f.triggers == QueryTriggers::Collide;
}

std::uint32_t PhysicsWorld::layersOf(const QueryFilter& f) const {
    return f.layers ? *f.layers : m_settings.defaultQueryLayers;
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) const {
    thread_local std::vector<RaycastHit> one;
    one.clear();
    float length = clampLength(maxDistance);
    if (!validRay(ray) || length <= 0) return false;
    Ray r = normalised(ray);
    RayCallback cb({layersOf(filter), hitsTriggers(filter), filter.ignore}, r, length, false, one);
    m_bt->world.rayTest(toBt(r.origin), toBt(r.at(length)), cb);
    if (one.empty()) return false;
    hit = one.front();
    return true;
}

int PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, std::vector<RaycastHit>& hits,
                             const QueryFilter& filter) const {
    hits.clear();
    float length = clampLength(maxDistance);
    if (!validRay(ray) || length <= 0) return 0;
    Ray r = normalised(ray);
    RayCallback cb({layersOf(filter), hitsTriggers(filter), filter.ignore}, r, length, true, hits);
    m_bt->world.rayTest(toBt(r.origin), toBt(r.at(length)), cb);
    sortByDistance(hits);
    return int(hits.size());
}

bool PhysicsWorld::linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                            const QueryFilter& filter) const {
    glm::vec3 d = end - start;
    float len = glm::length(d);
    if (!(len > 0)) return false;
    return raycast({start, d / len}, len, hit, filter);
}

int PhysicsWorld::convexCast(const btConvexShape& shape, const Ray& ray, float maxDistance,
                             std::vector<RaycastHit>& hits, bool all, const QueryFilter& filter) const {
    hits.clear();
    float length = clampLength(maxDistance);
    if (!validRay(ray) || length <= 0) return 0;
    Ray r = normalised(ray);
    Admit admit{layersOf(filter), hitsTriggers(filter), filter.ignore};
    m_skip.clear();
    if (m_settings.castsSkipInitialOverlaps) {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(r.origin)));
        overlap(probe, m_skip, filter);
        admit.skip = &m_skip;
    }
    btTransform from(btQuaternion::getIdentity(), toBt(r.origin));
    btTransform to(btQuaternion::getIdentity(), toBt(r.at(length)));
    SweepCallback cb(admit, r.origin, r.direction * length, all, false, hits);
    m_bt->world.convexSweepTest(&shape, from, to, cb);
    if (all) sortByDistance(hits);
    return int(hits.size());
}

bool PhysicsWorld::sphereCast(const Ray& ray, float radius, float maxDistance, RaycastHit& hit,
                              const QueryFilter& filter) const {
    thread_local std::vector<RaycastHit> one;
    btSphereShape sphere(std::max(radius, 0.0f));
    if (convexCast(sphere, ray, maxDistance, one, false, filter) == 0) return false;
    hit = one.front();
    return true;
}

int PhysicsWorld::sphereCastAll(const Ray& ray, float radius, float maxDistance,
                                std::vector<RaycastHit>& hits, const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, 0.0f));
    return convexCast(sphere, ray, maxDistance, hits, true, filter);
}

int PhysicsWorld::overlap(btCollisionObject& probe, std::vector<Collider*>& out,
                          const QueryFilter& filter) const {
    out.clear();
    OverlapCallback cb({layersOf(filter), hitsTriggers(filter), filter.ignore}, out);
    cb.probe = &probe;
    m_bt->world.contactTest(&probe, cb);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return int(out.size());
}

int PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                const QueryFilter& filter) const {
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    return overlap(probe, out, filter);
}

int PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             std::vector<Collider*>& out, const QueryFilter& filter) const {
    btBoxShape box(toBt(glm::abs(halfExtents)));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(toBt(glm::normalize(rotation)), toBt(center)));
    return overlap(probe, out, filter);
}

int PhysicsWorld::overlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius,
                                 std::vector<Collider*>& out, const QueryFilter& filter) const {
    glm::vec3 axis = p1 - p0;
    float len = glm::length(axis);
    if (len < 1e-6f) return overlapSphere(p0, radius, out, filter);
    btCapsuleShape capsule(std::max(radius, 0.0f), len);
    // The capsule lies along y; turn y onto the axis.
    glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), axis / len);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(toBt(turn), toBt((p0 + p1) * 0.5f)));
    return overlap(probe, out, filter);
}

bool PhysicsWorld::checkSphere(const glm::vec3& center, float radius, const QueryFilter& filter) const {
    thread_local std::vector<Collider*> found;
    return overlapSphere(center, radius, found, filter) > 0;
}

bool PhysicsWorld::sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                         const Collider& self, RaycastHit& hit) const {
    thread_local std::vector<RaycastHit> one;
    one.clear();
    glm::vec3 motion = to - from;
    if (glm::dot(motion, motion) < 1e-12f) return false;
    // The controller's own rule: solids whose layers collide with its own and that are not ignored.
    Admit admit{m_layers.collisionMask(self.layer()), false, &self};
    admit.pairsOf = this;
    SweepCallback cb(admit, from, motion, false, true, one);
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    m_bt->world.convexSweepTest(&shape, a, b, cb);
    if (one.empty()) return false;
    hit = one.front();
    return true;
}

bool PhysicsWorld::penetration(btCollisionObject& probe, const Collider& self, glm::vec3& push) const {
    DeepestCallback cb(*this, self, &probe);
    m_bt->world.contactTest(&probe, cb);
    push = cb.push;
    return cb.deepest > 0;
}

} // namespace engine
