#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Camera;
class Engine;
class GameObject;
class RenderTexture;
class Renderer;
class Shader;
class Transform;
} // namespace engine

/// The shadow maps' render targets, cameras and matrices.
namespace RTBaker {

/// A square target with a 16-bit depth buffer, point filtered, of `resolution` a side.
std::shared_ptr<engine::RenderTexture> CreateTexture(int resolution);

/// A new object with a camera, for rendering on demand only.
engine::Camera* CreateCamera(engine::Engine& e, const std::string& name);

/// Orthographic of half height `size`, near 1, far 4 × size, black background, into the target,
/// drawing the layers of the mask; disabled, so it renders only when asked.
void SetCameraParams(engine::Camera& camera, float size, std::shared_ptr<engine::RenderTexture> target,
                     std::uint32_t layerMask);

/// Renders the camera once (with the replacement shader and tag when one is given) and
/// publishes its target as the global texture `name`.
void RenderTexture(engine::Renderer& renderer, const engine::Camera& camera, std::string_view name,
                   const engine::Shader* replacement, std::string_view tag);

/// Puts the camera at P + (F.x, 0, F.z) × s / 4 − L × s × n × 3 and turns it along L × n (P, F the
/// target's position and forward, L the light's forward, n the night direction). The position is
/// then moved to the nearest whole texel of the map across the light, so a target that moves
/// does not make the shadows' edges crawl.
void UpdateDirectionalCameraTransform(engine::Camera& camera, const engine::Transform& target,
                                      const engine::Transform& light, float size, int nightDirection,
                                      int resolution);

/// Publishes M = projection × world-to-camera under `matrixName`; and, with a target, the
/// target's point under M as (x, bias.y, y, 0) under `biasName`.
glm::mat4 CalculateDirectionalCameraMatrix(engine::Renderer& renderer, const engine::Camera& camera,
                                           std::string_view matrixName, const engine::Transform* target,
                                           std::string_view biasName, glm::vec3 bias);

} // namespace RTBaker
