#pragma once

#include "engine/objects/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view of the scene: perspective or orthographic projection, clip planes, what it clears
/// to, which layers it draws and how far each layer is drawn. Looks along its object's +Z.
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;

    float fieldOfView = 60; ///< vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5; ///< half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t cullingMask = 0xffffffffu;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// Per-layer distance beyond which objects of that layer are not drawn; 0 uses the far clip.
    std::array<float, kLayerCount> layerCullDistances{};
    /// Distance to the camera position (true) or along the view direction (false).
    bool layerCullSpherical = false;
    /// Normalised part of the target this camera draws into (x, y, width, height).
    glm::vec4 viewport{0, 0, 1, 1};
    /// Draws into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// Size in pixels of what the camera draws into (its target or the screen, times the viewport).
    glm::ivec2 pixelSize() const;
    float aspect() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    /// Cull distance of a layer, with 0 and out-of-range layers meaning the far clip.
    float cullDistance(int layer) const;

    /// Screen pixels (origin bottom left) and z = distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& screen) const;

    /// The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
