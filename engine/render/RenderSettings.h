#pragma once

#include "engine/objects/Object.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

/// The scene-wide look: linear distance fog, ambient light, the sky and the sun.
struct RenderSettings {
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.6f, 0.7f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1};
    /// Drawn by cameras that clear to the skybox; none clears to the camera's background colour.
    std::shared_ptr<Material> skybox;
    /// The light the scene is lit by; none takes the first enabled light.
    Ref<Light> sun;
};

} // namespace engine
