/*
 * Gives physics tests an engine with a collision world already added, so that a test can place
 * colliders in one call and then query the world directly.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

#include <memory>
#include <string>

namespace enginetest {

/// A headless engine with a collision world, and shortcuts for placing simple bodies.
struct PhysicsScene {
    engine::testing::Harness harness;
    // Borrowed: the harness's engine takes over the world, and this pointer is saved before the
    // move empties w.
    engine::PhysicsWorld* world;

    PhysicsScene() {
        auto w = std::make_unique<engine::PhysicsWorld>();
        world = w.get();
        harness->addSystem(std::move(w));
    }

    // Layer and position are set before the component is added, so it starts out in place.
    template <class C> C* place(const std::string& name, const glm::vec3& position, int layer = 0) {
        engine::GameObject* o = harness->createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(position);
        return o->addComponent<C>();
    }
    engine::BoxCollider* box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                             bool isStatic = true) {
        auto* b = place<engine::BoxCollider>(name, center);
        b->setStatic(isStatic);
        b->setSize(size);
        return b;
    }
};

} // namespace enginetest
