#pragma once

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProperties.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <optional>
#include <set>
#include <string>

namespace engine {

class GameObject;

/// Light and fog as one camera pass sees them.
struct FrameLighting {
    glm::vec3 lightDirection{0, 1, 0}; ///< towards the light
    glm::vec4 lightColor{0};           ///< colour times intensity
    glm::vec4 ambient{0};
    bool fog = false;
    glm::vec4 fogColor{0};
    glm::vec2 fogRange{0, 1}; ///< start, end
};

/// Values and keywords every draw of the frame can read.
struct ShaderGlobals {
    const ShaderProperties* values = nullptr;
    const std::set<std::string, std::less<>>* keywords = nullptr;
};

struct CameraPass {
    const Camera* camera = nullptr;
    const RenderTexture* target = nullptr; ///< none: the screen
    glm::ivec4 viewport{0, 0, 1, 1};       ///< pixels: x, y from the bottom left, width, height
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    glm::vec4 clearColor{0};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0};
    FrameLighting lighting;
    ShaderGlobals globals;
};

struct DrawCall {
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;          ///< the material's, or its fallback at the current detail limit
    const ShaderProperties* block = nullptr; ///< the renderer's overrides
    glm::mat4 model{1};
    const GameObject* object = nullptr;
};

/// Camera-facing quads, quads that stand upright and only turn about the vertical (streaks), or
/// quads lying flat (ripples on water).
enum class ParticleAlignment { Camera = 0, Vertical = 1, Horizontal = 2 };

/// One particle system's live particles: per particle two vectors (position and quad width,
/// colour), drawn as instanced quads facing the camera.
struct ParticleBatch {
    const glm::vec4* instances = nullptr;
    int count = 0;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    glm::mat4 model{1}; ///< the system's space
    ParticleAlignment alignment = ParticleAlignment::Camera;
    float aspect = 1; ///< height over width
    const GameObject* object = nullptr;
};

/// Where the renderer's decisions go: the GL device, or a recorder for headless runs and tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(glm::ivec2 screenSize) = 0;
    virtual void beginPass(const CameraPass& pass) = 0;
    virtual void drawSky(const Material& material, const Shader& shader) = 0;
    virtual void draw(const DrawCall& call) = 0;
    virtual void drawParticles(const ParticleBatch& batch) = 0;
    virtual void endPass() = 0;
    /// Over everything drawn to the screen so far.
    virtual void drawUi(const UiDrawList& list) = 0;
    /// RGBA8 rows top to bottom of a target, or of the screen for none.
    virtual Image readPixels(const RenderTexture* target) = 0;
    virtual void endFrame() = 0;
    /// Texture units vertex programs can read; none when the device cannot say.
    virtual std::optional<int> maxVertexTextureUnits() const { return std::nullopt; }
};

} // namespace engine
