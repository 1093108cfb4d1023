#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer;

/// Draws the frame: every enabled camera in depth order, each with the renderers its culling
/// mask, per-layer distances and view volume let through, then the interface over the screen.
/// The decisions are the same whatever the backend; only the backend touches the device.
class Renderer : public EngineSystem {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    RenderBackend& backend() { return *m_backend; }
    RenderSettings& settings() { return m_settings; }
    QualitySettings& quality() { return m_quality; }

    /// Values every shader can read by name (a material's own value wins).
    ShaderProperties& globals() { return m_globals; }
    void enableGlobalKeyword(std::string_view k) { m_keywords.emplace(k); }
    void disableGlobalKeyword(std::string_view k);
    bool isGlobalKeywordEnabled(std::string_view k) const { return m_keywords.find(k) != m_keywords.end(); }

    /// The interface list drawn over the scene every frame; none draws no interface. Not owned.
    void setUiDrawList(const UiDrawList* list) { m_ui = list; }

    /// The whole frame (the engine calls this last in each frame).
    void render(Engine&) override;
    void renderFrame();
    /// One camera now, into its target (or the screen), outside the frame's order.
    void renderCamera(const Camera& camera);
    /// The same with every draw's shader replaced: with an empty tag every mesh is drawn with
    /// `replacement`; with a tag, only meshes whose shader carries the replacement's value of
    /// that tag are drawn, and with it. Sky and particles are left out.
    void renderCamera(const Camera& camera, const Shader& replacement, std::string_view tag);
    Image readPixels(const RenderTexture* target) { return m_backend->readPixels(target); }
    /// Called with the screen as it stands after the interface, at the end of this frame.
    void requestScreenshot(std::function<void(const Image&)> done);

    struct Statistics {
        int cameras = 0;
        int drawCalls = 0;
        int culled = 0;
    };
    const Statistics& lastFrame() const { return m_stats; }
    /// Frames drawn so far; renderers drawn in the latest carry its number.
    std::uint64_t frameIndex() const { return m_frameIndex; }

    /// The shader a draw uses at the current detail limit: the material's, or the first of its
    /// fallbacks within the limit; none when the chain ends first.
    const Shader* resolveShader(const Shader* shader) const;

private:
    void renderCamera(const Camera& camera, const Shader* replacement, std::string_view tag);
    FrameLighting lighting() const;

    std::unique_ptr<RenderBackend> m_backend;
    RenderSettings m_settings;
    QualitySettings m_quality;
    ShaderProperties m_globals;
    std::set<std::string, std::less<>> m_keywords;
    const UiDrawList* m_ui = nullptr;
    std::vector<std::function<void(const Image&)>> m_screenshots;
    std::vector<std::function<void(const Image&)>> m_screenshotsDue;
    // Kept between frames so a steady scene allocates nothing.
    std::vector<const Camera*> m_cameras;
    // The draws of a camera, in submission order, and what sorts them: small integer keys, so the
    // sort moves 24 bytes a draw and compares no floats or pointers through the calls.
    struct Queued {
        std::uint64_t major; ///< queue, then (transparent) depth back to front
        std::uint64_t minor; ///< (opaque) the material, grouping its draws
        std::uint32_t call;  ///< index in m_calls, also the submission order
    };
    std::vector<DrawCall> m_calls;
    std::vector<Queued> m_queue;
    Statistics m_stats;
    std::uint64_t m_frameIndex = 0;
};

} // namespace engine
