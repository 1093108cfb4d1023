/*
 * Provides the steps of a shadow map pass: make a target and a camera, configure the camera, place
 * it along the light, publish its matrix and render it. The camera carries the state between the
 * steps. It must be placed before its matrix is published and its picture rendered, and not moved
 * between those two, or the map and the matrix would describe different views.
 */
#include "environment/RTBaker.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace RTBaker {

std::shared_ptr<engine::RenderTexture> CreateTexture(int resolution) {
    auto t = std::make_shared<engine::RenderTexture>(resolution, resolution, 16);
    t->setPointFiltered(true);
    // The depth is packed into red and green; the other two channels would be memory for nothing.
    t->setTwoChannels(true);
    return t;
}

engine::Camera* CreateCamera(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = e.createObject(name);
    auto* camera = o->addComponent<engine::Camera>();
    // Keeps the camera out of regular drawing; it is rendered through RenderTexture instead.
    camera->setEnabled(false);
    return camera;
}

void SetCameraParams(engine::Camera& camera, float size, std::shared_ptr<engine::RenderTexture> target,
                     std::uint32_t layerMask) {
    camera.setEnabled(false);
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 0};
    camera.orthographic = true;
    camera.orthographicSize = size;
    camera.nearClipPlane = 1;
    // UpdateDirectionalCameraTransform backs the camera off by 3 × size when n is 1 or -1, so this
    // leaves about one more size of depth beyond the target.
    camera.farClipPlane = 4 * size;
    camera.targetTexture = std::move(target);
    camera.cullingMask = layerMask;
}

void RenderTexture(engine::Renderer& renderer, const engine::Camera& camera, std::string_view name,
                   const engine::Shader* replacement, std::string_view tag) {
    if (replacement)
        renderer.renderCamera(camera, *replacement, tag);
    else
        renderer.renderCamera(camera);
    // A camera without a target publishes nothing, and the global name is left as it was.
    if (camera.targetTexture)
        renderer.globals().setTexture(name, std::shared_ptr<const engine::RenderTexture>(camera.targetTexture));
}

void UpdateDirectionalCameraTransform(engine::Camera& camera, const engine::Transform& target,
                                      const engine::Transform& light, float size, int n, int resolution) {
    const glm::vec3 P = target.position();
    const glm::vec3 F = target.forward();
    const glm::quat lightRotation = light.rotation();
    const glm::vec3 L = lightRotation * glm::vec3(0, 0, 1);
    // Only the level part of the forward is used, so looking up or down shortens the lead. With
    // size 40 and n = 1, a level forward leads by 10 and the camera backs off 120 against the
    // light.
    glm::vec3 at = P + glm::vec3(F.x, 0, F.z) * size * 0.25f - L * size * float(n) * 3.0f;
    // Across the light, whole texels only.
    const float texel = 2 * size / float(std::max(resolution, 1));
    // In the light's own frame x and y run across the light and z along it. Size 32 at resolution
    // 1024 gives texels of 0.0625, so x = 1.05 snaps to 1.0625. z stays unsnapped, as moving along
    // the light does not shift an orthographic picture sideways.
    glm::vec3 local = glm::inverse(lightRotation) * at;
    local.x = std::round(local.x / texel) * texel;
    local.y = std::round(local.y / texel) * texel;
    at = lightRotation * local;
    engine::Transform& t = camera.transform();
    t.setPosition(at);
    // At night the moon lights from the other side: the camera looks back along the light.
    t.setRotation(n < 0 ? lightRotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)) : lightRotation);
}

glm::mat4 CalculateDirectionalCameraMatrix(engine::Renderer& renderer, const engine::Camera& camera,
                                           std::string_view matrixName, const engine::Transform* target,
                                           std::string_view biasName, glm::vec3 bias) {
    const glm::mat4 m = camera.projectionMatrix() * camera.worldToCameraMatrix();
    renderer.globals().setMatrix(matrixName, m);
    if (target) {
        const glm::vec4 c = m * glm::vec4(target->position(), 1);
        // An orthographic projection gives w = 1; the test only prevents a division by zero.
        const glm::vec3 p = glm::vec3(c) / (c.w != 0 ? c.w : 1.0f);
        // x and y are clip coordinates, -1 to 1 across the map, with y stored in the third
        // component because the second carries the bias.
        renderer.globals().setVector(biasName, {p.x, bias.y, p.y, 0});
    }
    return m;
}

} // namespace RTBaker
