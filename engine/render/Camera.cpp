/*
 * Keeps the list of enabled cameras and does the maths between world, view, viewport and screen.
 * Enabling and disabling a camera edits the shared list that main() and allCameras() read. The
 * matrices are computed anew on each call from the current fields and transform, and the point and
 * ray conversions are built on them, so nothing has to be refreshed after a change.
 */
#include "engine/render/Camera.h"

#include "engine/objects/GameObject.h"
#include "engine/window/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
// A function-local static is built on first use, so it exists whenever the first camera is
// enabled, whatever the start-up order.
std::vector<Camera*>& live() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    live().push_back(this);
}
void Camera::OnDisable() {
    std::erase(live(), this);
}
// Returns the live list itself, so enabling or disabling a camera while looping over it
// invalidates the loop.
const std::vector<Camera*>& Camera::allCameras() {
    return live();
}

// Returns null when no enabled camera has the tag.
Camera* Camera::main() {
    for (Camera* c : live())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

// At least 1x1, so aspect() never divides by zero for an empty window or viewport.
glm::ivec2 Camera::pixelSize() const {
    glm::vec2 full = targetTexture ? glm::vec2(targetTexture->size()) : glm::vec2(Screen::size());
    return glm::max(glm::ivec2(full * glm::vec2(viewport.z, viewport.w)), glm::ivec2(1));
}

float Camera::aspect() const {
    glm::vec2 s = pixelSize();
    return s.x / s.y;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The world is left-handed (+X right, +Y up, +Z forward) while GL view space looks down -Z:
    // mirror Z. Front faces therefore wind clockwise on screen.
    glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    // Only position and rotation go in, so scaling the object does not distort the view. With no
    // rotation at the origin, a point at z = 5 lands at view z = -5.
    const Transform& t = transform();
    glm::mat4 rigid = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return flip * glm::inverse(rigid);
}

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayerCount || layerCullDistances[layer] <= 0) return farClipPlane;
    return std::min(layerCullDistances[layer], farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    glm::vec3 ndc = clip.w != 0 ? glm::vec3(clip) / clip.w : glm::vec3(0);
    // Maps -1..1 to 0..1. Negating view z makes distance positive in front of the camera and
    // negative behind it.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    glm::vec2 full = targetTexture ? glm::vec2(targetTexture->size()) : glm::vec2(Screen::size());
    glm::vec2 origin = full * glm::vec2(viewport.x, viewport.y);
    glm::vec2 size = pixelSize();
    return {origin.x + v.x * size.x, origin.y + v.y * size.y, v.z};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    glm::vec2 full = targetTexture ? glm::vec2(targetTexture->size()) : glm::vec2(Screen::size());
    glm::vec2 rel = (screen - full * glm::vec2(viewport.x, viewport.y)) / glm::vec2(pixelSize());
    glm::vec2 ndc = rel * 2.0f - 1.0f;
    // Unprojecting one point on the near plane and one on the far plane works for both
    // projections. The ray starts on the near plane, not at the camera.
    glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1, 1);
    glm::vec4 farP = inv * glm::vec4(ndc, 1, 1);
    glm::vec3 a = glm::vec3(nearP) / nearP.w, b = glm::vec3(farP) / farP.w;
    return {a, glm::normalize(b - a)};
}

} // namespace engine
