/*
 * Holds the GLSL for the sky, the sea, the screen fog and the screen tint, and registers one
 * shader for each under a fixed name. Register pairs each source with a render state whose queue
 * sets the draw order: sky at 1000, water at 2900, fog at 3900 and tint at 3950. Values such as
 * _Daylight, _UnderWater and _AtmosphereFog get no default here and are read by more than one
 * shader, so they have to be supplied from outside.
 */
#include "environment/EnvironmentShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace {

// The skybox's two six-sided sets blended by _Blend, a drifting cloud layer shaped by the
// weather, the sun's disc and the moon, and the haze at the horizon in the fog colour.
const char* kSkyFragment = R"(
in vec3 v_Direction;
uniform sampler2D _FrontTex, _BackTex, _LeftTex, _RightTex, _UpTex, _DownTex;
uniform sampler2D _FrontTex1, _BackTex1, _LeftTex1, _RightTex1, _UpTex1, _DownTex1;
uniform sampler2D _CloudTex;
uniform float _Blend;
uniform vec3 u_LightDirection;
uniform vec4 u_LightColor;
uniform vec4 u_FogColor;
uniform float _CloudDensity, _CloudBrightness, _CloudSharpness, _AtmosphereFog;
uniform float _Daylight, _SkyClock, _CloudsSpeed, _UnderWater;
out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Direction);
    vec3 a = abs(d);
    vec4 c0;
    vec4 c1;
    if (a.x >= a.y && a.x >= a.z) {
        vec2 uv = vec2(d.x > 0.0 ? -d.z : d.z, -d.y) / a.x * 0.5 + 0.5;
        c0 = d.x > 0.0 ? texture(_RightTex, uv) : texture(_LeftTex, uv);
        c1 = d.x > 0.0 ? texture(_RightTex1, uv) : texture(_LeftTex1, uv);
    } else if (a.y >= a.z) {
        vec2 uv = vec2(d.x, d.y > 0.0 ? d.z : -d.z) / a.y * 0.5 + 0.5;
        c0 = d.y > 0.0 ? texture(_UpTex, uv) : texture(_DownTex, uv);
        c1 = d.y > 0.0 ? texture(_UpTex1, uv) : texture(_DownTex1, uv);
    } else {
        vec2 uv = vec2(d.z > 0.0 ? d.x : -d.x, -d.y) / a.z * 0.5 + 0.5;
        c0 = d.z > 0.0 ? texture(_FrontTex, uv) : texture(_BackTex, uv);
        c1 = d.z > 0.0 ? texture(_FrontTex1, uv) : texture(_BackTex1, uv);
    }
    vec3 sky = mix(c0, c1, clamp(_Blend, 0.0, 1.0)).rgb;
    float up = max(d.y, 0.0);
    // The sun above the horizon, the moon opposite it at night.
    float sunDot = dot(d, normalize(u_LightDirection));
    float sunUp = smoothstep(-0.05, 0.05, u_LightDirection.y);
    sky += vec3(1.0, 0.9, 0.7) * (pow(max(sunDot, 0.0), 900.0) * 3.0 + pow(max(sunDot, 0.0), 12.0) * 0.25) * sunUp;
    float moonDot = dot(d, -normalize(u_LightDirection));
    sky += vec3(0.75, 0.8, 0.95) * smoothstep(0.9994, 0.9997, moonDot) * (1.0 - sunUp);
    // Clouds on a plane overhead, thinning toward the horizon.
    vec2 cuv = d.xz / (d.y + 0.12) * 0.35 + vec2(_SkyClock * max(_CloudsSpeed, 0.01) * 0.05, 0.0);
    float n = texture(_CloudTex, cuv).r * 0.65 + texture(_CloudTex, cuv * 2.7 + 0.31).r * 0.35;
    float soft = 0.5 / max(_CloudSharpness, 0.5);
    float cover = smoothstep(1.0 - _CloudDensity - soft, 1.0 - _CloudDensity + soft, n) * smoothstep(0.0, 0.25, up);
    vec3 lit = mix(vec3(0.12, 0.13, 0.18), vec3(1.0), _Daylight) * _CloudBrightness;
    lit += u_LightColor.rgb * 0.25 * sunUp;
    sky = mix(sky, lit, cover * 0.9);
    // Haze at the horizon, thicker in fog; below the horizon the sea's haze.
    float haze = pow(1.0 - up, 6.0) * 0.7 + _AtmosphereFog * 0.8;
    sky = mix(sky, u_FogColor.rgb, clamp(haze, 0.0, 1.0));
    if (d.y < 0.0) sky = u_FogColor.rgb;
    if (_UnderWater > 0.5) sky = u_FogColor.rgb;
    o_Color = vec4(sky, 1.0);
}
)";

// The surface stays flat: waves exist only in the fragment's normals, which are looked up by world
// x and z, so moving the sea's mesh does not drag the pattern along. v_ViewDistance is the
// distance from the eye, not the depth along the view axis, so fog on the water does not change
// when the camera merely turns.
const char* kWaterVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_World;
out float v_ViewDistance;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec4 view = u_View * world;
    v_World = world.xyz;
    v_ViewDistance = length(view.xyz);
    gl_Position = u_Projection * view;
}
)";

// The sea: two scrolled layers of the animated normal map, foam from the distortion-foam map,
// caustic light from one tile and channel of the caustics atlas, a sun highlight slid along
// the sun's direction, and the sky's colour at grazing angles.
const char* kWaterFragment = R"(
in vec3 v_World;
in float v_ViewDistance;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform sampler2D _NormalMap;
uniform sampler2D _DUDVFoamMap;
uniform sampler2D _CausticsTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Normalmap_ST;
uniform vec4 causticsOffsetAndScale;
uniform vec4 causticsAnimationColorChannel;
uniform vec4 anisoDirAnimationOffset;
uniform vec4 _OceanColor;
uniform vec4 _ShallowColor;
uniform float _Daylight;
uniform float _UnderWater;
uniform float _Tiling;
out vec4 o_Color;
void main() {
    vec2 p = v_World.xz / max(_Tiling, 1.0);
    vec3 n1 = texture(_NormalMap, p + _Normalmap_ST.zw).xyz * 2.0 - 1.0;
    vec3 n2 = texture(_NormalMap, p * 0.37 - _MainTex_ST.zw * 0.6).xyz * 2.0 - 1.0;
    vec3 n = normalize(vec3(n1.x + n2.x, 6.0, n1.y + n2.y));
    vec3 toEye = normalize(u_CameraPosition - v_World);
    if (_UnderWater > 0.5) {
        // Seen from below: the bright rippled ceiling of the sea.
        float c = dot(texture(_CausticsTex, fract(p * 0.5) * causticsOffsetAndScale.zw + causticsOffsetAndScale.xy),
                      causticsAnimationColorChannel);
        vec3 under = vec3(0.1, 0.45, 0.5) * (0.4 + 0.6 * _Daylight) + c * 0.15;
        o_Color = vec4(applyFog(under, v_ViewDistance), 0.9);
        return;
    }
    float fresnel = pow(1.0 - max(dot(toEye, n), 0.0), 4.0);
    vec3 deep = _OceanColor.rgb * (u_AmbientColor.rgb * 1.6 + u_LightColor.rgb * 0.5);
    vec3 shallow = _ShallowColor.rgb * (u_AmbientColor.rgb * 1.6 + u_LightColor.rgb * 0.6);
    float caustic = dot(texture(_CausticsTex, fract(p * 0.8) * causticsOffsetAndScale.zw + causticsOffsetAndScale.xy),
                        causticsAnimationColorChannel);
    vec3 water = mix(deep, shallow, 0.35 + 0.25 * n1.x) + caustic * 0.06 * u_LightColor.rgb;
    vec3 skyCol = u_FogColor.rgb;
    water = mix(water, skyCol, fresnel * 0.7);
    vec3 h = normalize(normalize(u_LightDirection) + toEye);
    vec2 aniso = anisoDirAnimationOffset.xy;
    float spec = pow(max(dot(n, h), 0.0), 280.0) * 2.5 + pow(max(dot(n, h + vec3(aniso.x, 0.0, aniso.y) * 0.05), 0.0), 60.0) * 0.15;
    water += u_LightColor.rgb * spec * step(0.0, u_LightDirection.y);
    float foam = texture(_DUDVFoamMap, p * 1.7 + _MainTex_ST.zw).b;
    water += vec3(0.9) * smoothstep(0.82, 0.97, foam) * 0.25 * (0.3 + 0.7 * _Daylight);
    float alpha = clamp(0.78 + fresnel * 0.3, 0.0, 1.0);
    o_Color = vec4(applyFog(water, v_ViewDistance), alpha);
}
)";

// The screen-space fog grid: its vertices are the screen's corners in clip space; each one's
// view ray decides how much haze it carries (thick toward the horizon, thin overhead).
const char* kFogVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec4 u_FogColor;
uniform float _AtmosphereFog;
uniform float _FogStrength;
uniform float _UnderWater;
out vec4 v_Color;
void main() {
    vec4 clip = vec4(a_Position.xy, 1.0, 1.0);
    vec4 view = inverse(u_Projection) * clip;
    vec3 dir = normalize(inverse(mat3(u_View)) * (view.xyz / view.w));
    float band = pow(1.0 - abs(dir.y), 10.0);
    float a = clamp((band * 0.35 + _AtmosphereFog * 0.5) * _FogStrength, 0.0, 0.85);
    if (_UnderWater > 0.5) a = 0.0;
    v_Color = vec4(u_FogColor.rgb, a);
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

// Shared by the fog and the tint, which both work out their colour in the vertex stage. The fog's
// haze is therefore interpolated between vertices, and its mesh needs enough rows to follow the
// narrow band at the horizon.
const char* kColorFragment = R"(
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color; }
)";

// A flat colour over the whole screen (the underwater tint).
const char* kTintVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform vec4 _Color;
out vec4 v_Color;
void main() {
    v_Color = _Color;
    gl_Position = vec4(a_Position.xy * 2.0, 0.0, 1.0);
}
)";

} // namespace

namespace EnvironmentShaders {

void Register() {
    // Only the sky is looked up: the first call adds all four shaders together, so finding one
    // stands for the rest.
    if (engine::ShaderLibrary::find("Environment/Sky")) return;
    std::vector<std::string> fog{"FOG_LINEAR"};
    engine::RenderState sky;
    sky.depthWrite = false;
    sky.cull = engine::CullMode::None;
    sky.queue = 1000;
    // The fragment picks a face by the largest axis of the view direction: (0, 0.6, 0.8) has z
    // largest and positive, so it reads the front face at u = 0.5 and v = -0.6 / 0.8 * 0.5 + 0.5 =
    // 0.125, near the top of the picture. Clouds appear where the noise passes 1 - _CloudDensity,
    // with a soft edge of 0.5 / _CloudSharpness on either side: density 0.5 and sharpness 5 fade
    // in from 0.4 to 0.6.
    auto skyShader = std::make_shared<engine::Shader>("Environment/Sky", engine::skyVertexSource(),
                                                      kSkyFragment, std::vector<std::string>{}, sky);
    // No defaults for the values the sky and the clock write as globals: a material's own
    // value would hide them.
    engine::ShaderLibrary::add(skyShader);

    engine::RenderState water;
    // Without depth writes, see-through things drawn later still pass the depth test beneath the
    // surface. Culling is off because the sea is also seen from below.
    water.depthWrite = false;
    water.blend = engine::BlendMode::Alpha;
    water.cull = engine::CullMode::None;
    water.queue = 2900; // before the other see-through draws, after everything solid
    // The fog source has to come first, because the water fragment uses applyFog and u_FogColor
    // without declaring them. Opacity follows the view angle: looking straight down at calm water
    // gives a fresnel near 0 and alpha 0.78, while a grazing view brings fresnel and the clamped
    // alpha to 1.
    auto waterShader = std::make_shared<engine::Shader>(
        "Environment/Water", kWaterVertex, std::string(engine::fogSource()) + kWaterFragment, fog, water);
    engine::ShaderProperties waterDefaults;
    // Only the last two components, the scroll offsets, are read by the water shader. The second
    // normal layer subtracts the _MainTex_ST offset and the foam adds it, so the two drift in
    // opposite directions.
    waterDefaults.setVector("_MainTex_ST", {1, 1, 0, 0});
    waterDefaults.setVector("_Normalmap_ST", {1, 1, 0, 0});
    // The last two values size one tile of the 4 x 4 caustics atlas and the first two choose it:
    // an offset of 0.25, 0.5 means column 1, row 2. The channel vector below is dotted with the
    // sample, so a single 1 picks one channel.
    waterDefaults.setVector("causticsOffsetAndScale", {0, 0, 0.25f, 0.25f});
    waterDefaults.setVector("causticsAnimationColorChannel", {1, 0, 0, 0});
    waterDefaults.setColor("_ShallowColor", {0.1f, 0.5f, 0.55f, 1});
    waterDefaults.setFloat("_Tiling", 24);
    waterShader->setDefaults(waterDefaults);
    engine::ShaderLibrary::add(waterShader);

    engine::RenderState overlay;
    // Both overlays place their vertices at clip depth 0, so a depth test would let nearer objects
    // cut holes in them.
    overlay.depthTest = false;
    overlay.depthWrite = false;
    overlay.blend = engine::BlendMode::Alpha;
    overlay.cull = engine::CullMode::None;
    overlay.queue = 3900;
    auto fogShader = std::make_shared<engine::Shader>("Environment/ScreenSpaceFog", kFogVertex,
                                                      kColorFragment, std::vector<std::string>{}, overlay);
    engine::ShaderProperties fogDefaults;
    // At strength 1 the haze at the horizon is 0.35 + 0.5 * _AtmosphereFog, which meets the 0.85
    // clamp when the fog is 1.
    fogDefaults.setFloat("_FogStrength", 1);
    fogShader->setDefaults(fogDefaults);
    engine::ShaderLibrary::add(fogShader);

    // The higher queue lays the tint over the fog. Its vertex shader doubles the positions and so
    // expects a mesh from -0.5 to 0.5, whereas the fog grid must already span -1 to 1.
    overlay.queue = 3950;
    auto tint = std::make_shared<engine::Shader>("Environment/Tint", kTintVertex, kColorFragment,
                                                 std::vector<std::string>{}, overlay);
    engine::ShaderProperties tintDefaults;
    tintDefaults.setColor("_Color", {0, 0.25f, 0.3f, 0.35f});
    tint->setDefaults(tintDefaults);
    engine::ShaderLibrary::add(tint);
}

} // namespace EnvironmentShaders
