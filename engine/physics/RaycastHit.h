#pragma once

#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Collider;
class GameObject;

/// What a query met. The collider and its object are live when the query returns; the tag and
/// name are the collider's object's, copied so that a hit can be logged after the object is gone.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    bool isTrigger = false;
    int triangleIndex = -1; ///< mesh and height-field colliders; -1 otherwise

    const std::string& tag() const;
    const std::string& name() const;
};

} // namespace engine
