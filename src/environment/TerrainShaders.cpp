/*
 * Holds the GLSL for terrain and grass that are shaped on the GPU from a height map, and enters
 * both shaders in the library. The source is kept in pieces: the map readers go in front of vertex
 * and fragment stages alike, the shadow and fog code in front of the fragment stages only. A stage
 * can therefore use names it does not declare, such as heightAt or u_LightDirection, and must not
 * declare them a second time. Both vertex stages take the ground from the same heightAt and the
 * same uniforms, so the grass follows the terrain.
 */
#include "environment/TerrainShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace {

// Reading the maps: heights are 16 bits packed in red (low) and green (high), fetched texel by
// texel and blended here, since blending the packed bytes would mix high and low parts.
const char* kMaps = R"(
uniform sampler2D _HeightMap;
uniform sampler2D _SplatMap;
uniform sampler2D _WorldNormalMap;
uniform vec4 _HeightMapXYZScale;
uniform vec4 _HeightMapXYZOffset;
float unpackHeight(vec4 t) { return (t.r * 255.0 + t.g * 255.0 * 256.0) / 65535.0; }
vec2 mapUv(vec2 xz) { return 0.5 + (xz - _HeightMapXYZOffset.xz) / (2.0 * _HeightMapXYZScale.xz); }
// The map position of a world point in texels (texel i at the grid's vertex i).
vec2 mapTexel(vec2 xz) {
    vec2 size = vec2(textureSize(_HeightMap, 0));
    return clamp(mapUv(xz), 0.0, 1.0) * (size - 1.0);
}
// Where a bilinear read of a map of the height map's size hits the same point.
vec2 mapCoord(vec2 xz) { return (mapTexel(xz) + 0.5) / vec2(textureSize(_HeightMap, 0)); }
float heightAt(vec2 xz) {
    ivec2 size = textureSize(_HeightMap, 0);
    vec2 f = mapTexel(xz);
    ivec2 i = ivec2(floor(f));
    vec2 t = f - vec2(i);
    ivec2 j = min(i + 1, size - 1);
    float a = unpackHeight(texelFetch(_HeightMap, i, 0));
    float b = unpackHeight(texelFetch(_HeightMap, ivec2(j.x, i.y), 0));
    float c = unpackHeight(texelFetch(_HeightMap, ivec2(i.x, j.y), 0));
    float d = unpackHeight(texelFetch(_HeightMap, j, 0));
    return _HeightMapXYZOffset.y + mix(mix(a, b, t.x), mix(c, d, t.x), t.y) * _HeightMapXYZScale.y;
}
vec3 normalAt(vec2 coord) {
    vec3 n = texture(_WorldNormalMap, coord).xyz * 2.0 - 1.0;
    // The map's outer ring holds no normal.
    return n.y > 0.05 ? normalize(n) : vec3(0.0, 1.0, 0.0);
}
)";

// Two maps around the target: the near one sharp and refreshed often, the wider one beyond it.
// 1 − depth is kept in red (high) and green (low) of an 8-bit target, so the black a map is
// cleared to reads as far away; a few taps soften the edge.
const char* kShadow = R"(
#ifdef DYN_SHADOW_ON
uniform sampler2D _DynamicShadowMap;
uniform sampler2D _SemiDynamicShadowMap;
uniform mat4 _DynamicShadowViewProjMat;
uniform mat4 _SemiDynamicShadowViewProjMat;
uniform vec4 _dynamicShadowBias;
uniform vec4 _semiDynamicShadowBias;
float shadowDepth(vec4 t) { return 1.0 - (t.r + t.g / 255.0); }
float shadowTaps(sampler2D map, vec3 p, float bias) {
    // Four taps half a texel around the point: a soft edge at a quarter of a 3 × 3 kernel's cost.
    vec2 texel = 0.5 / vec2(textureSize(map, 0));
    float lit = 0.0;
    lit += (p.z - bias <= shadowDepth(texture(map, p.xy + vec2(-texel.x, -texel.y)))) ? 1.0 : 0.0;
    lit += (p.z - bias <= shadowDepth(texture(map, p.xy + vec2(texel.x, -texel.y)))) ? 1.0 : 0.0;
    lit += (p.z - bias <= shadowDepth(texture(map, p.xy + vec2(-texel.x, texel.y)))) ? 1.0 : 0.0;
    lit += (p.z - bias <= shadowDepth(texture(map, p.xy + vec2(texel.x, texel.y)))) ? 1.0 : 0.0;
    return lit * 0.25;
}
float shadowIn(sampler2D map, mat4 m, vec3 world, float bias, out bool inside) {
    vec4 c = m * vec4(world, 1.0);
    vec3 p = c.xyz / c.w * 0.5 + 0.5;
    inside = all(greaterThan(p.xy, vec2(0.02))) && all(lessThan(p.xy, vec2(0.98))) && p.z < 1.0;
    return inside ? shadowTaps(map, p, bias) : 1.0;
}
#endif
uniform vec3 u_LightDirection;
float dynamicShadow(vec3 world, vec3 normal) {
#ifdef DYN_SHADOW_ON
    // Steeper to the light, more bias: no acne on slopes, no gap under things standing on flat ground.
    float slope = 1.0 - clamp(dot(normalize(normal), normalize(u_LightDirection)), 0.0, 1.0);
    bool inside = false;
    float near = shadowIn(_DynamicShadowMap, _DynamicShadowViewProjMat, world,
                          -_dynamicShadowBias.y * (1.0 + 4.0 * slope), inside);
    if (inside) return near;
    float far = shadowIn(_SemiDynamicShadowMap, _SemiDynamicShadowViewProjMat, world,
                         -_semiDynamicShadowBias.y * (1.0 + 4.0 * slope), inside);
    return far;
#else
    return 1.0;
#endif
}
)";

// The mesh supplies only x and z: its own y is dropped in favour of the map's height plus the
// object's y translation. On a stitched edge the height is the mean of the two coarse neighbours'
// heights, so with 10 and 14 beside it the vertex sits at 12 whatever the map holds at the vertex
// itself. The step in a_Color.xy is applied to world coordinates without passing through u_Model,
// so the grid must be neither scaled nor rotated for it to hit those neighbours.
const char* kTerrainVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_World;
out vec2 v_MapCoord;
out float v_ViewDistance;
void main() {
    vec3 world = (u_Model * vec4(a_Position, 1.0)).xyz;
    float h = heightAt(world.xz);
    // A vertex between two of the coarser ring's sits on their line.
    if (a_Color.a > 0.5) h = 0.5 * (heightAt(world.xz - a_Color.xy) + heightAt(world.xz + a_Color.xy));
    world.y = h + u_Model[3].y;
    v_World = world;
    v_MapCoord = mapCoord(world.xz);
    vec4 view = u_View * vec4(world, 1.0);
    v_ViewDistance = length(view.xyz);
    gl_Position = u_Projection * view;
}
)";

// The splat map's red, green and blue weigh beach, grass and rock. Weights of (0.2, 0.6, 0) are
// shared out to (0.25, 0.75, 0), and a nearly blank texel becomes all beach. Rock then takes over
// across a band around _TerrainSlopeLocal.x: with 0.3 it starts where 1 − n.y is 0.22 and is
// complete at 0.34. One beach tile covers the map's width divided by _Tile, for example 6400 / 64
// = 100 units, and the lower limit of 1 prevents a division by zero. Grass and rock use other
// factors, so the three patterns do not repeat in step.
const char* kTerrainFragment = R"(
in vec3 v_World;
in vec2 v_MapCoord;
in float v_ViewDistance;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform sampler2D _RockTex, _GrassTex, _BeachTex;
uniform vec4 _GrassColor, _BeachColor;
uniform vec4 _TerrainSlopeLocal;
uniform int _Tile;
uniform float _OceanHeight;
out vec4 o_Color;
void main() {
    vec3 n = normalAt(v_MapCoord);
    vec3 w = texture(_SplatMap, v_MapCoord).rgb;
    // Sand where the bake left it blank; the three channels shared out.
    w = max(w, vec3(0.0));
    float total = w.r + w.g + w.b;
    w = total > 0.01 ? w / total : vec3(1.0, 0.0, 0.0);
    // Rock wherever the ground is steeper than the rock slope, whatever was painted.
    float rock = smoothstep(_TerrainSlopeLocal.x - 0.08, _TerrainSlopeLocal.x + 0.04, 1.0 - n.y);
    w = mix(w, vec3(0.0, 0.0, 1.0), rock);
    float repeat = 2.0 * _HeightMapXYZScale.x / max(float(_Tile), 1.0);
    vec2 uv = v_World.xz / repeat;
    vec3 albedo = texture(_BeachTex, uv).rgb * w.r + texture(_GrassTex, uv * 1.3).rgb * w.g +
                  texture(_RockTex, uv * 0.7).rgb * w.b;
    // Wet sand at the waterline, darker still under the sea.
    float wet = 1.0 - smoothstep(_OceanHeight, _OceanHeight + 1.2, v_World.y);
    albedo *= mix(1.0, 0.62, wet);
    // The sky still lights a shadow a little: it is never black.
    float lambert = max(dot(n, u_LightDirection), 0.0) * mix(0.3, 1.0, dynamicShadow(v_World, n));
    vec3 lit = albedo * (u_AmbientColor.rgb + u_LightColor.rgb * lambert);
    o_Color = vec4(applyFog(lit, v_ViewDistance), 1.0);
}
)";

// Whether a blade grows, how tall it is and how it leans are all worked out from the root, which
// its three vertices share. They must stay that way, or the corners of one blade would disagree
// and tear it apart. A rejected blade puts all three at one point outside the clip volume, so it
// yields no pixels. A mask of 0.55 is halfway from 0.35 to 0.75 and halves the height. Ground with
// n.y below 0.8, steeper than about 37 degrees, stays bare. The lean grows with the square of
// a_Uv.y, so the root stays fixed while the tip moves fully.
const char* kGrassVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform vec3 u_CameraPosition;
uniform sampler2D _WindVectorsTex;
uniform float _WindTime;
uniform float _OceanHeight;
uniform vec4 _GrassFade; // from, to: the blades shrink away between these distances
out vec3 v_World;
out vec3 v_Normal;
out float v_Shade;
out float v_Tip;
out float v_ViewDistance;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec3 root = (u_Model * vec4(a_Position, 1.0)).xyz;
    float ground = heightAt(root.xz);
    vec2 coord = mapCoord(root.xz);
    vec4 splat = texture(_SplatMap, coord);
#ifdef GRASSMASKINALPHA
    float mask = splat.a;
#else
    float mask = splat.g;
#endif
    float grow = smoothstep(0.35, 0.75, mask) * smoothstep(_OceanHeight + 0.4, _OceanHeight + 1.4, ground);
    grow *= 1.0 - smoothstep(_GrassFade.x, _GrassFade.y, distance(root.xz, u_CameraPosition.xz));
    vec3 n = normalAt(coord);
    if (grow < 0.02 || n.y < 0.8) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0); // nothing to draw: outside the view
        v_World = root; v_Normal = n; v_Shade = 0.0; v_Tip = 0.0; v_ViewDistance = 0.0;
        return;
    }
    float r = hash(root.xz);
    float turn = a_Normal.x + r * 6.2831853;
    vec3 side = vec3(cos(turn), 0.0, sin(turn));
    float height = a_Normal.z * grow * (0.75 + 0.5 * r);
    vec2 wind = (texture(_WindVectorsTex, root.xz * 0.015 + vec2(_WindTime * 0.04, _WindTime * 0.025)).rg * 2.0 - 1.0);
    vec2 lean = wind * 0.45 + (vec2(hash(root.zx), hash(root.xz + 7.0)) - 0.5) * 0.5;
    vec3 p = vec3(root.x, ground + u_Model[3].y, root.z);
    p += side * a_Uv.x * a_Normal.y * 0.5;
    p.y += height * a_Uv.y;
    p.xz += lean * height * a_Uv.y * a_Uv.y;
    v_World = p;
    // Lit as the ground under it, a little towards the sky: a lawn reads as one surface.
    v_Normal = normalize(mix(n, vec3(0.0, 1.0, 0.0), 0.35));
    v_Shade = a_Color.r * 0.5 + r * 0.5;
    v_Tip = a_Uv.y;
    vec4 view = u_View * vec4(p, 1.0);
    v_ViewDistance = length(view.xyz);
    gl_Position = u_Projection * view;
}
)";

// v_Tip runs from 0 at the root to 1 at the tip and blends the two colours along the blade. With a
// v_Shade of 1 the base is 1.15 times _GrassColor, and the root shows 0.55 of that, about 0.63.
// The normal comes from the ground and not from the blade's face, so both sides of a blade are lit
// alike. Shadow dims the sunlight to 0.3 at the least and leaves the ambient part as it is.
const char* kGrassFragment = R"(
in vec3 v_World;
in vec3 v_Normal;
in float v_Shade;
in float v_Tip;
in float v_ViewDistance;
uniform vec4 u_LightColor;
uniform vec4 u_AmbientColor;
uniform vec4 _GrassColor;
out vec4 o_Color;
void main() {
    // Darker at the root, sun-bleached towards the tip; each tuft a shade of its own.
    vec3 base = _GrassColor.rgb * (0.8 + 0.35 * v_Shade);
    vec3 albedo = mix(base * 0.55, base * vec3(1.12, 1.1, 0.8), v_Tip);
    float lambert = max(dot(v_Normal, u_LightDirection), 0.0) * mix(0.3, 1.0, dynamicShadow(v_World, v_Normal));
    vec3 lit = albedo * (u_AmbientColor.rgb + u_LightColor.rgb * lambert);
    o_Color = vec4(applyFog(lit, v_ViewDistance), 1.0);
}
)";

} // namespace

namespace TerrainShaders {

// The text is a string literal, so the pointer stays valid for the whole run and nobody frees it.
// It declares u_LightDirection, which a shader that includes it must not declare again. Its
// dynamicShadow tries the near map first, falls back to the wider one outside the near map's inner
// 96 percent, and gives 1.0, fully lit, outside both or without DYN_SHADOW_ON. The bias is the
// negated y of its uniform, so a negative y moves the tested point towards the light, up to five
// times as far on steep slopes.
const char* shadowSource() {
    return kShadow;
}

void Register() {
    // Both shaders are added by the same call, so finding the first one is enough to make a
    // repeated call do nothing.
    if (engine::ShaderLibrary::find("Environment/TerrainVertexFetch")) return;
    // One list serves both shaders, although GRASSMASKINALPHA is tested only in the grass vertex
    // stage, where it picks the splat map's alpha over its green as the mask.
    const std::vector<std::string> keywords{"FOG_LINEAR", "DYN_SHADOW_ON", "GRASSMASKINALPHA"};
    // GLSL needs a declaration before its first use, so the shared pieces come ahead of the
    // fragment stages that call them.
    const std::string head = std::string(kMaps) + kShadow + engine::fogSource();
    auto terrain = std::make_shared<engine::Shader>("Environment/TerrainVertexFetch", std::string(kMaps) + kTerrainVertex,
                                                    head + kTerrainFragment, keywords);
    engine::ShaderProperties terrainDefaults;
    // The number of beach tiles across the map, used when a material sets none of its own.
    terrainDefaults.setFloat("_Tile", 64);
    terrain->setDefaults(terrainDefaults);
    engine::ShaderLibrary::add(terrain);

    engine::RenderState blades;
    blades.cull = engine::CullMode::None; // a blade is one triangle seen from both sides
    auto grass = std::make_shared<engine::Shader>("Environment/Grass", std::string(kMaps) + kGrassVertex,
                                                  head + kGrassFragment, keywords, blades);
    engine::ShaderProperties grassDefaults;
    // Distances from the camera on the xz plane: blades have their full height up to 34, half of
    // it at 42 and are gone at 50.
    grassDefaults.setVector("_GrassFade", {34, 50, 0, 0});
    grass->setDefaults(grassDefaults);
    engine::ShaderLibrary::add(grass);
}

} // namespace TerrainShaders
