/*
 * Casts a ray straight down from above an object, picks the highest tagged surface among the hits
 * and moves the object there, optionally tilting it to the slope. The static Set does the work;
 * the other two methods feed it the component's settings, for the object itself or for its
 * children.
 */
#include "core/SetOnTerrain.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

bool isGround(std::string_view tag) {
    return tag == "Map" || tag == "StaticResource" || tag == "House";
}

/// The shortest turn taking direction a onto direction b.
glm::quat turn(const glm::vec3& a, const glm::vec3& b) {
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    glm::vec3 axis = glm::cross(a, b);
    // Opposite directions give no usable cross product, yet any perpendicular axis serves for a
    // half turn. From (0,-1,0) to (0,1,0) it is (0,0,1); the second try covers a direction along
    // x.
    if (d < -0.999999f || glm::length(axis) < 1e-6f) {
        axis = glm::cross(a, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 1e-6f) axis = glm::cross(a, glm::vec3(0, 0, 1));
    }
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), glm::normalize(axis));
}

} // namespace

bool SetOnTerrain::Set(engine::Transform& obj, float height, bool isRotate, float upCorrect) {
    engine::PhysicsWorld* world = obj.gameObject().engine().system<engine::PhysicsWorld>();
    glm::vec3 point = obj.position();
    glm::vec3 normal = obj.up();
    bool found = false;
    if (world) {
        std::vector<engine::RaycastHit> hits;
        const engine::Ray ray{point + glm::vec3(0, height, 0), glm::vec3(0, -1, 0)};
        world->raycastAll(ray, engine::PhysicsWorld::kUnlimited, hits);
        // Until ground is found, point holds the object's own position, so the first ground hit is
        // taken whatever its height. From y 5, hits at 2 and then 3 end at 3.
        for (const auto& h : hits) {
            if (!isGround(h.tag()) || !h.gameObject) continue;
            const engine::Transform& t = h.gameObject->transform();
            if (&t == &obj || t.isChildOf(obj)) continue;
            // The highest wins; of equal ones the first.
            if (!found || h.point.y > point.y) {
                point = h.point;
                normal = h.normal;
                found = true;
            }
        }
    }
    obj.setPosition(point + normal * upCorrect);
    // The turn multiplies from the left because both directions are in world space.
    if (isRotate && found) obj.setRotation(turn(obj.up(), normal) * obj.rotation());
    return found;
}

bool SetOnTerrain::Set() {
    return Set(transform(), hightRaycast, isRotate, UpCorrect);
}

void SetOnTerrain::SetChilds() {
    // The list is copied: a drop never reparents, but the walk must not depend on that.
    const std::vector<engine::Transform*> children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Set(**it, hightRaycast, isRotate, UpCorrect);
}
