#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Shader;
} // namespace engine

class AtmosphereCreator;

/// The island's own shadows at the highest quality level: two hidden orthographic cameras look
/// along the sun (at night the other way) around a target, the player's camera by default, and
/// draw the depth of everything solid into two maps: a near one refreshed often and a wider one
/// refreshed more rarely. The maps with their matrices and biases are published as global shader
/// values for the ground's shaders. It sits on the sun, whose forward is the light's direction.
class ShadowsCreator : public engine::Component {
public:
    bool dynamicShadows = true;
    int dynamicShadowResolution = 2048;
    int semiDynamicShadowResolution = 2048;
    float dynamicShadowCameraSize = 25;
    float semiDynamicShadowCameraSize = 50;
    std::uint32_t dynamicShadowlayerMask = 0xffffffffu;
    std::uint32_t semiDynamicShadowlayerMask = 0xffffffffu;
    glm::vec3 dynamicShadowBias{0, -0.003f, 0};
    glm::vec3 semiDynamicShadowBias{0, -0.001f, 0};
    /// The replacement shaders; the solid-depth shader when none is given.
    std::shared_ptr<const engine::Shader> dynamicShadowShader, semiDynamicShadowShader;
    engine::Ref<engine::GameObject> cameraTarget;
    engine::Ref<engine::GameObject> forcedCameraTarget;
    int semiDynamicRenderXframe = 1;
    bool debugMode = true;

    int qualityLevel = 0;
    int nightTimeDirection = 1;
    engine::Ref<AtmosphereCreator> atmosphereCreator;
    engine::Ref<engine::GameObject> dynamicShadowCameraGO, semiDynamicShadowCameraGO;
    std::shared_ptr<engine::RenderTexture> dynamicShadowTexture, semiDynamicShadowTexture;

    /// The component made last, while it lives.
    static ShadowsCreator* Instance();

    void OverrideCameraTarget(engine::GameObject* target) { cameraTarget = target; }

    /// The frames (by number) on which each map is drawn, for a view turned by `c` (0 along the
    /// light .. 5 into it) and whether it is within two hours of sunrise or sunset.
    static bool DynamicDue(std::int64_t frame, int c);
    static bool SemiDynamicDue(std::int64_t frame, int c, int shadowLessHours, int renderXframe);
    /// c = whole part of 5 × max(−(T · L) × n, 0).
    static int ViewTurn(glm::vec3 targetForward, glm::vec3 lightForward, int nightDirection);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The solid-depth replacement shader (depth kept in red and green, 1 − depth, black far).
    static std::shared_ptr<const engine::Shader> DepthShader();

private:
    void createCameras();
    void destroyCameras();
    void renderMap(bool dynamic);
    bool m_warnedNoTarget = false;
};
