#pragma once

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <glm/vec3.hpp>

namespace testsupport {

/// A fixed box collider (ground, a wall, a water surface as a trigger) on that layer.
inline engine::GameObject* staticBox(engine::Engine& e, const char* name, glm::vec3 centre, glm::vec3 size,
                                     int layer = 0, bool trigger = false) {
    engine::GameObject* o = e.createObject(name);
    o->setLayer(layer);
    o->transform().setPosition(centre);
    auto* b = o->addComponent<engine::BoxCollider>();
    b->setStatic(true);
    b->setSize(size);
    b->setTrigger(trigger);
    return o;
}

} // namespace testsupport
