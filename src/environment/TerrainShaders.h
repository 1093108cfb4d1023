#pragma once

/// The run-time ground's shaders: "Environment/TerrainVertexFetch" lifts the terrain grid onto
/// the height map and paints it from the splat map; "Environment/Grass" builds the blades of a
/// grass patch on the ground where the grass mask is bright. Both read the globals the terrain
/// creator publishes and take the dynamic shadows under DYN_SHADOW_ON.
namespace TerrainShaders {

/// Adds them to the shader library (once).
void Register();

/// GLSL for other shaders of the island: float dynamicShadow(vec3 world, vec3 normal), 1 where
/// the point is lit, towards 0 in the shadow maps' shadow (always 1 without DYN_SHADOW_ON).
const char* shadowSource();

} // namespace TerrainShaders
