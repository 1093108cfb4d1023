/*
 * Holds the GLSL text of the built-in mesh, sky and particle programs and wraps it in Shader
 * objects with their states, fog keyword, tags and default values. Mesh and particle shaders pair
 * a vertex program with a fragment program that has the fog function joined in front; the two
 * skies share one vertex program and take no fog. The sources carry no version line, because the
 * GL backend writes that and the keyword defines ahead of them when it compiles a variant.
 * Uniforms starting with u_ are filled by the backend, while those starting with an underscore
 * come from materials, globals or the defaults set here.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

// The attribute locations must match the layout GlBackend::mesh() sets up: position 0, normal 1,
// uv 2, colour 3. In _MainTex_ST, xy scales the uv and zw shifts it, so (2, 2, 0.5, 0) takes uv
// (0.25, 0.5) to (1, 1). v_ViewDistance is the straight distance to the camera, not the depth
// along its view axis, so fog does not change as the camera turns on the spot.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform mat3 u_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out float v_ViewDistance;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec4 view = u_View * world;
    v_Normal = normalize(u_NormalMatrix * a_Normal);
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    v_ViewDistance = length(view.xyz);
    gl_Position = u_Projection * view;
}
)";

// Linear fog shared by the mesh shaders: 1 at the start distance, 0 at the end.
const char* kFog = R"(
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
vec3 applyFog(vec3 color, float distance) {
#ifdef FOG_LINEAR
    float span = max(u_FogRange.y - u_FogRange.x, 1e-4);
    float f = clamp((u_FogRange.y - distance) / span, 0.0, 1.0);
    return mix(u_FogColor.rgb, color, f);
#else
    return color;
#endif
}
)";

// Diffuse lighting plus emission. u_LightDirection is dotted with the normal as it is, so it must
// be a unit vector pointing from the surface towards the light: at 60 degrees to the normal
// lambert is 0.5, and behind the surface it is held at 0. The normal is normalised again because
// interpolation across a triangle shortens it. Emission is added before the fog, so distant
// glowing surfaces fade too; alpha is left out of both.
const char* kStandardFragment = R"(
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in float v_ViewDistance;
uniform vec3 u_LightDirection;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_Uv) * _Color * v_Color;
    float lambert = max(dot(normalize(v_Normal), u_LightDirection), 0.0);
    vec3 lit = albedo.rgb * (u_AmbientColor.rgb + u_LightColor.rgb * lambert) + _EmissionColor.rgb;
    o_Color = vec4(applyFog(lit, v_ViewDistance), albedo.a);
}
)";

// Reads only v_Uv, v_Color and v_ViewDistance, which both the mesh and the particle vertex
// programs write, so it can be linked with either. Adding another input here would break one of
// those pairings unless both programs write it.
const char* kUnlitFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_ViewDistance;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_Uv) * _Color * v_Color;
    o_Color = vec4(applyFog(c.rgb, v_ViewDistance), c.a);
}
)";

// Sky shaders draw a unit cube around the camera at the far plane.
const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_Direction;
void main() {
    v_Direction = a_Position;
    vec4 p = u_Projection * vec4(mat3(u_View) * a_Position, 1.0);
    gl_Position = p.xyww;
}
)";

// Blends from the horizon colour by the height of the view direction: up to the sky colour, down
// to the ground colour. An exponent below 1 leaves the horizon colour quickly: with 0.6, a height
// of 0.5 gives about 0.66 of the way to the sky. The floor of 0.01 keeps the exponent positive,
// since pow(0, 0) at the exact horizon is undefined in GLSL.
const char* kGradientSkyFragment = R"(
in vec3 v_Direction;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exponent;
out vec4 o_Color;
void main() {
    float y = normalize(v_Direction).y;
    float e = max(_Exponent, 0.01);
    vec3 c = y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(y, e))
                      : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(-y, e));
    o_Color = vec4(c, 1.0);
}
)";

// Six faces, two sets; _Blend 0 shows the first set, 1 the second.
const char* kSixSidedSkyFragment = R"(
in vec3 v_Direction;
uniform sampler2D _FrontTex, _BackTex, _LeftTex, _RightTex, _UpTex, _DownTex;
uniform sampler2D _FrontTex1, _BackTex1, _LeftTex1, _RightTex1, _UpTex1, _DownTex1;
uniform float _Blend;
uniform vec4 _Tint;
out vec4 o_Color;
void main() {
    vec3 d = v_Direction;
    vec3 a = abs(d);
    vec4 c0;
    vec4 c1;
    if (a.x >= a.y && a.x >= a.z) {
        vec2 uv = vec2(d.x > 0.0 ? -d.z : d.z, d.y) / a.x * 0.5 + 0.5;
        c0 = d.x > 0.0 ? texture(_RightTex, uv) : texture(_LeftTex, uv);
        c1 = d.x > 0.0 ? texture(_RightTex1, uv) : texture(_LeftTex1, uv);
    } else if (a.y >= a.z) {
        vec2 uv = vec2(d.x, d.y > 0.0 ? -d.z : d.z) / a.y * 0.5 + 0.5;
        c0 = d.y > 0.0 ? texture(_UpTex, uv) : texture(_DownTex, uv);
        c1 = d.y > 0.0 ? texture(_UpTex1, uv) : texture(_DownTex1, uv);
    } else {
        vec2 uv = vec2(d.z > 0.0 ? d.x : -d.x, d.y) / a.z * 0.5 + 0.5;
        c0 = d.z > 0.0 ? texture(_FrontTex, uv) : texture(_BackTex, uv);
        c1 = d.z > 0.0 ? texture(_FrontTex1, uv) : texture(_BackTex1, uv);
    }
    o_Color = vec4(mix(c0, c1, clamp(_Blend, 0.0, 1.0)).rgb * _Tint.rgb, 1.0);
}
)";

// One quad per particle; its corner comes from the quad, its centre, width and colour from the
// particle. Upright quads keep world up and turn only to face the camera's position; flat ones
// lie in the horizontal plane.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 4) in vec4 a_PositionSize;
layout(location = 5) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec3 u_CameraPosition;
uniform float u_ParticleAspect;
uniform int u_ParticleAlignment; // 0 facing the camera, 1 upright, 2 lying flat
out vec2 v_Uv;
out vec4 v_Color;
out float v_ViewDistance;
void main() {
    vec3 centre = (u_Model * vec4(a_PositionSize.xyz, 1.0)).xyz;
    vec3 right = vec3(u_View[0][0], u_View[1][0], u_View[2][0]);
    vec3 up = vec3(u_View[0][1], u_View[1][1], u_View[2][1]);
    if (u_ParticleAlignment == 2) {
        right = vec3(1.0, 0.0, 0.0);
        up = vec3(0.0, 0.0, 1.0);
    } else if (u_ParticleAlignment == 1) {
        up = vec3(0.0, 1.0, 0.0);
        vec3 toCamera = u_CameraPosition - centre;
        toCamera.y = 0.0;
        right = length(toCamera) > 1e-4 ? normalize(cross(up, toCamera)) : vec3(1.0, 0.0, 0.0);
    }
    float w = a_PositionSize.w;
    vec3 world = centre + right * a_Corner.x * w + up * a_Corner.y * w * u_ParticleAspect;
    vec4 view = u_View * vec4(world, 1.0);
    v_Uv = a_Corner + 0.5;
    v_Color = a_Color;
    v_ViewDistance = length(view.xyz);
    gl_Position = u_Projection * view;
}
)";

// The order matters: GLSL needs a function declared before it is used, so the fog text goes first
// and the body that calls applyFog second.
std::string join(const char* a, const char* b = "") {
    return std::string(a) + b;
}

} // namespace

// The pointer is to a string literal, so it stays valid for the whole run and must not be freed.
// The text has no version line, so it can be placed inside a larger source.
const char* fogSource() {
    return kFog;
}
// A fragment program linked with this one has to take v_Direction as its input. The direction is
// not normalised: it is the raw position on the cube.
const char* skyVertexSource() {
    return kSkyVertex;
}

// Builds a new set of shaders on each call. Defaults and tags are set while the pointers are still
// to non-const shaders, because the returned list gives only const access.
std::vector<std::shared_ptr<const Shader>> builtinShaders() {
    // The camera sits inside the sky cube and sees its inner faces, so culling is off. Depth is
    // not written, so the sky leaves the depth buffer as it found it.
    RenderState sky;
    sky.depthWrite = false;
    sky.cull = CullMode::None;
    sky.queue = 1000;
    // One keyword gives each fogged shader at most two compiled variants: mask 0 without fog and
    // mask 1 with it.
    std::vector<std::string> fog{"FOG_LINEAR"};
    auto standard = std::make_shared<Shader>("Standard", kMeshVertex, join(kFog, kStandardFragment), fog);
    auto unlitColor = std::make_shared<Shader>("Unlit/Color", kMeshVertex, join(kFog, kUnlitFragment), fog);
    // Same sources and state as Unlit/Color; the two differ only by name. With no texture set, the
    // sampler reads the backend's white texel and the colour alone shows.
    auto unlitTexture =
        std::make_shared<Shader>("Unlit/Texture", kMeshVertex, join(kFog, kUnlitFragment), fog);
    // Blended surfaces test depth but do not write it, so one does not hide another drawn behind
    // it later. Both sides are drawn.
    RenderState transparent;
    transparent.depthWrite = false;
    transparent.blend = BlendMode::Alpha;
    transparent.cull = CullMode::None;
    transparent.queue = 3000;
    auto unlitTransparent = std::make_shared<Shader>("Unlit/Transparent", kMeshVertex,
                                                     join(kFog, kUnlitFragment), fog, transparent);
    // No keywords here: the sky fragments never call applyFog, so a fog variant would only compile
    // the same program twice.
    auto gradient = std::make_shared<Shader>("Skybox/Gradient", kSkyVertex, kGradientSkyFragment,
                                             std::vector<std::string>{}, sky);
    auto sixSided = std::make_shared<Shader>("Skybox/SixSided", kSkyVertex, kSixSidedSkyFragment,
                                             std::vector<std::string>{}, sky);
    // Defaults are the last place setUniforms() looks, and a value found nowhere becomes zero.
    // Without these, _Color would turn every mesh transparent black and _MainTex_ST would squeeze
    // all uv onto one texel.
    ShaderProperties meshDefaults;
    meshDefaults.setColor("_Color", glm::vec4(1));
    meshDefaults.setVector("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    for (auto* s : {standard.get(), unlitColor.get(), unlitTexture.get(), unlitTransparent.get()})
        s->setDefaults(meshDefaults);
    // Solid draws: what a shadow camera's replacement draws.
    for (auto* s : {standard.get(), unlitColor.get(), unlitTexture.get()})
        s->setTag("RenderType", "Opaque");
    // These make a usable daylight sky when a material sets nothing.
    ShaderProperties gradientDefaults;
    gradientDefaults.setColor("_SkyColor", glm::vec4(0.32f, 0.52f, 0.85f, 1));
    gradientDefaults.setColor("_HorizonColor", glm::vec4(0.78f, 0.86f, 0.92f, 1));
    gradientDefaults.setColor("_GroundColor", glm::vec4(0.36f, 0.34f, 0.30f, 1));
    gradientDefaults.setFloat("_Exponent", 0.6f);
    gradient->setDefaults(gradientDefaults);
    // Only the tint needs a default, as zero would give a black sky. A missing _Blend becomes 0,
    // which shows the first set of faces, and a missing face texture reads white.
    ShaderProperties sixSidedDefaults;
    sixSidedDefaults.setColor("_Tint", glm::vec4(1));
    sixSided->setDefaults(sixSidedDefaults);
    // Particles reuse the unlit fragment and the transparent state. Of the mesh defaults only
    // _Color reaches this program, since its vertex stage takes uv straight from the quad corner.
    auto particles = std::make_shared<Shader>("Particles/Billboard", kParticleVertex,
                                              join(kFog, kUnlitFragment), fog, transparent);
    particles->setDefaults(meshDefaults);
    return {standard, unlitColor, unlitTexture, unlitTransparent, gradient, sixSided, particles};
}

} // namespace engine
