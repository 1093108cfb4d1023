#pragma once

#include "environment/FloatGrid.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

/// A square terrain of R × R vertices in the height field's order (vertex y × R + x), spanning
/// −meshScale .. +meshScale on x and z, a height of 1 lifted by elevationScale.
struct TerrainMeshData {
    int resolution = 0;
    float meshScale = 0;
    float elevationScale = 0;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> indices;
};

/// Where a straight-down ray meets the terrain.
struct GroundHit {
    glm::vec3 point{0};
    glm::vec3 normal{0, 1, 0};
};

namespace TerrainMesh {

/// Two triangles per cell, (i + R, i + R + 1, i) and (i + R + 1, i + 1, i), and smooth normals
/// from the triangles (area weighted). The field must be square.
TerrainMeshData GenerateMesh(const FloatGrid& heightMap, float meshScale, float elevationScale);

/// A vertical ray at (x, z) against the mesh's own triangles, with the triangle's normal; none
/// outside the mesh. Reads positions only, so any mesh of this shape will do.
std::optional<GroundHit> CastDown(const TerrainMeshData& mesh, float x, float z);

/// The triangles (as indices) whose highest corner lies at or below y, or above it.
std::vector<std::uint32_t> TrianglesBelow(const TerrainMeshData& mesh, float y);
std::vector<std::uint32_t> TrianglesAbove(const TerrainMeshData& mesh, float y);

} // namespace TerrainMesh
