#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The headless backend: draws nothing and keeps what it was asked to draw in the last frame,
/// so tests can see what a window would have shown. Two frames' records are kept and reused in
/// turn, so a steady scene records without allocating.
class RecordingBackend : public RenderBackend {
public:
    struct Draw {
        std::string object;
        std::string mesh;
        std::string material;
        std::string shader;
        std::uint32_t subMesh = 0;
        glm::mat4 model{1};
        /// Keywords the draw's shader would compile with (its own, the material's and global ones it knows).
        std::vector<std::string> keywords;
    };
    struct Particles {
        std::string object;
        std::string material;
        int count = 0;
        ParticleAlignment alignment = ParticleAlignment::Camera;
    };
    struct Pass {
        std::string camera;
        bool toTexture = false;
        glm::ivec4 viewport{0};
        CameraClearFlags clear = CameraClearFlags::SolidColor;
        glm::vec4 clearColor{0};
        FrameLighting lighting;
        std::string skyShader; ///< empty when no sky was drawn
        std::vector<Draw> draws;
        std::vector<Particles> particles;
    };
    struct Frame {
        glm::ivec2 screenSize{0};
        std::vector<Pass> passes;
        int uiCommands = 0;
        std::size_t uiIndices = 0;
        /// Texture uploads the interface would need this frame (new or changed pictures).
        int uiTextureUploads = 0;
    };

    void beginFrame(glm::ivec2 screenSize) override;
    void beginPass(const CameraPass& pass) override;
    void drawSky(const Material& material, const Shader& shader) override;
    void draw(const DrawCall& call) override;
    void drawParticles(const ParticleBatch& batch) override;
    void endPass() override;
    void drawUi(const UiDrawList& list) override;
    /// Black pixels of the right size: nothing was drawn.
    Image readPixels(const RenderTexture* target) override;
    void endFrame() override;

    /// The last finished frame.
    const Frame& lastFrame() const { return m_last; }
    int framesPresented() const { return m_frames; }

private:
    /// Whether the pass (its global keywords, its fog) turns a keyword on.
    bool passKeyword(const std::string& keyword, bool fog) const;
    /// The same for each of a shader's first 64 keywords, as bits.
    std::uint64_t passKeywords(const Shader& shader, bool fog) const;

    Frame m_current;
    Frame m_last;
    std::size_t m_passCount = 0;
    std::size_t m_drawCount = 0;
    std::size_t m_particleCount = 0;
    ShaderGlobals m_globals;
    std::vector<std::pair<const Shader*, std::uint64_t>> m_passKeywords;
    struct UiTexture {
        std::weak_ptr<const Image> image;
        const Image* address;
        std::uint64_t version;
    };
    std::vector<UiTexture> m_uiTextures;
    int m_frames = 0;
};

} // namespace engine
