/*
 * Keeps one process-wide list of lights: enabling appends to it, disabling erases, and callers get
 * a reference, so its contents change under them.
 */
#include "engine/render/Light.h"

#include "engine/objects/Transform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& live() {
    static std::vector<Light*> lights;
    return lights;
}
} // namespace

glm::vec3 Light::direction() const {
    return transform().forward();
}
const std::vector<Light*>& Light::allLights() {
    return live();
}
void Light::OnEnable() {
    live().push_back(this);
}
void Light::OnDisable() {
    std::erase(live(), this);
}

} // namespace engine
