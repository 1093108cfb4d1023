#pragma once

namespace engine {
class Transform;
struct QueryFilter;
struct RaycastHit;
} // namespace engine

/// One step of a straight flight, shared by the arrow and the fireball: the projectile moves
/// forward by speed x dt, then sweeps a sphere ahead over twice that, so nothing is skipped
/// between steps. True, with the hit, when the sweep meets something.
bool FlyAndSweep(engine::Transform& projectile, float speed, float dt, float radius,
                 const engine::QueryFilter& filter, engine::RaycastHit& hit);
