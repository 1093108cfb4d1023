#pragma once

#include "engine/render/GpuResource.h"
#include "engine/render/RenderBackend.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Draws through OpenGL 3.3 core. Needs a current context with the GL functions loaded (the
/// window makes both); device copies of meshes and textures are made on first use and refreshed
/// when their version moves.
class GlBackend : public RenderBackend, public GpuResourceListener {
public:
    /// present is called at the end of each frame (the window's buffer swap); none for
    /// off-screen use.
    explicit GlBackend(std::function<void()> present = {});
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void beginFrame(glm::ivec2 screenSize) override;
    void beginPass(const CameraPass& pass) override;
    void drawSky(const Material& material, const Shader& shader) override;
    void draw(const DrawCall& call) override;
    void drawParticles(const ParticleBatch& batch) override;
    void endPass() override;
    void drawUi(const UiDrawList& list) override;
    Image readPixels(const RenderTexture* target) override;
    void endFrame() override;
    std::optional<int> maxVertexTextureUnits() const override;

    void gpuResourceReleased(std::uint64_t id) override;

    /// Programs that failed to compile or link are logged once and their draws skipped.
    int programCount() const { return int(m_programs.size()); }

private:
    struct GlMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
    };
    struct GlTexture {
        unsigned texture = 0;
        std::uint64_t version = 0;
    };
    struct GlTarget {
        unsigned fbo = 0, colour = 0, depth = 0;
    };
    enum class Builtin {
        None,
        Model,
        View,
        Projection,
        NormalMatrix,
        CameraPosition,
        LightDirection,
        LightColor,
        Ambient,
        FogColor,
        FogRange,
        ParticleAspect,
        ParticleAlignment
    };
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;
        Builtin builtin = Builtin::None;
        int unit = -1;
    };
    struct Program {
        unsigned id = 0; ///< 0: failed
        std::vector<Uniform> uniforms;
    };
    struct UiTexture {
        std::weak_ptr<const Image> image;
        std::uint64_t version = 0;
        unsigned texture = 0;
    };

    const Program& program(const Shader& shader, std::uint32_t keywordMask);
    std::uint32_t keywordMask(const Shader& shader, const Material* material) const;
    void bindState(const RenderState& state);
    void setUniforms(const Program& p, const Material* material, const ShaderProperties* block,
                     const Shader& shader, const glm::mat4& model, const ParticleBatch* particles = nullptr);
    GlMesh& mesh(const Mesh& m);
    unsigned texture(const Texture& t);
    GlTarget& target(const RenderTexture& t);
    unsigned uiTexture(const std::shared_ptr<const Image>& image, std::uint64_t version);
    void bindTarget(const RenderTexture* target);
    void freeReleased();

    std::function<void()> m_present;
    glm::ivec2 m_screen{1, 1};
    CameraPass m_pass;
    std::map<std::pair<std::uint64_t, std::uint32_t>, Program> m_programs;
    std::unordered_map<std::uint64_t, GlMesh> m_meshes;
    std::unordered_map<std::uint64_t, GlTexture> m_textures;
    std::unordered_map<std::uint64_t, GlTarget> m_targets;
    std::mutex m_releasedMutex; // releases may come from worker threads; freed on the GL thread
    std::vector<std::uint64_t> m_released;
    std::vector<std::uint64_t> m_releasing;
    std::vector<UiTexture> m_uiTextures;
    std::shared_ptr<Mesh> m_skyCube;
    unsigned m_uiProgram = 0, m_uiVao = 0, m_uiVbo = 0, m_uiIbo = 0;
    int m_uiScreenLocation = -1;
    int m_uiTextureLocation = -1;
    std::vector<float> m_scratch; // interleaved vertices on their way to the device
    std::size_t m_uiVertexCapacity = 0, m_uiIndexCapacity = 0;
    unsigned m_white = 0;
    // One quad's corners, drawn once per particle from a stream of instance records.
    unsigned m_particleVao = 0, m_particleQuad = 0, m_particleIbo = 0, m_particleInstances = 0;
    std::size_t m_particleCapacity = 0; ///< bytes of the instance buffer; grown, never shrunk
};

} // namespace engine
