/*
 * Moves a projectile and then looks ahead from its new place, so a reported hit lies in front of
 * it.
 */
#include "player/ProjectileFlight.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"

bool FlyAndSweep(engine::Transform& projectile, float speed, float dt, float radius,
                 const engine::QueryFilter& filter, engine::RaycastHit& hit) {
    const glm::vec3 forward = projectile.forward();
    projectile.setPosition(projectile.position() + forward * (speed * dt));
    const engine::PhysicsWorld* world = projectile.gameObject().engine().system<engine::PhysicsWorld>();
    // At speed 20 and dt 0.02 it moves 0.4 and sweeps 0.8.
    return world &&
           world->sphereCast({projectile.position(), forward}, radius, 2 * speed * dt, hit, filter) &&
           hit.gameObject;
}
