#pragma once

#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, None };

/// How a shader's draws meet the frame: depth, blending, face culling and queue (lower draws first;
/// 2000 opaque, 3000 transparent, drawn back to front).
struct RenderState {
    bool depthTest = true;
    bool depthWrite = true;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    int queue = 2000;
};

/// GLSL 3.30 vertex and fragment programs with the keywords they know. A keyword turned on (in a
/// material or globally) becomes a #define in front of both sources, one compiled variant per set.
///
/// The programs read the engine's values by name: u_Model, u_View, u_Projection, u_NormalMatrix,
/// u_CameraPosition, u_LightDirection (towards the light), u_LightColor, u_AmbientColor, u_FogColor,
/// u_FogRange (start, end); everything else (the "_Name" properties) comes from the renderer's
/// override block, the material or the global values, in that order. Vertex inputs: location 0
/// position, 1 normal, 2 uv, 3 colour.
class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource,
           std::vector<std::string> keywords = {}, RenderState state = {});

    const std::string& name() const { return m_name; }
    /// Process-unique, so a backend can key compiled programs by it.
    std::uint64_t id() const { return m_id; }
    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }
    const std::vector<std::string>& keywords() const { return m_keywords; }
    /// Index of a known keyword, -1 when the shader does not use it.
    int keywordIndex(std::string_view keyword) const;
    const RenderState& state() const { return m_state; }
    /// Values used where neither the renderer, the material nor the globals give one.
    const ShaderProperties& defaults() const { return m_defaults; }
    void setDefaults(ShaderProperties defaults) { m_defaults = std::move(defaults); }

    /// Detail level: a shader above the global limit is replaced by its fallback (or not drawn).
    int lod() const { return m_lod; }
    void setLod(int lod) { m_lod = lod; }
    const std::string& fallback() const { return m_fallback; }
    void setFallback(std::string name) { m_fallback = std::move(name); }

    /// Named labels (a "RenderType" of "Opaque", say) by which a camera rendering with a
    /// replacement shader picks the draws it replaces; empty when not set.
    const std::string& tag(std::string_view name) const;
    void setTag(std::string name, std::string value);

    static constexpr int kMaxKeywords = 32;

private:
    std::uint64_t m_id;
    std::string m_name;
    std::string m_vertex;
    std::string m_fragment;
    std::vector<std::string> m_keywords;
    RenderState m_state;
    ShaderProperties m_defaults;
    int m_lod = 100;
    std::string m_fallback;
    std::vector<std::pair<std::string, std::string>> m_tags;
};

/// Shaders by name: the engine's own ("Standard", "Unlit/Color", "Unlit/Texture",
/// "Skybox/Gradient", "Skybox/SixSided", "Particles/Billboard") and any the game adds.
class ShaderLibrary {
public:
    static std::shared_ptr<const Shader> find(std::string_view name);
    /// Adds or replaces a shader under its name.
    static void add(std::shared_ptr<const Shader> shader);
};

} // namespace engine
