#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// Shape of the agents a mesh is baked for, and the grid it is baked on.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f; ///< degrees
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    int tileSize = 64; ///< cells along a tile's edge
    int maxObstacles = 256;
};

/// World-space triangles of one kind of surface.
struct NavMeshTriangles {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices; ///< three per triangle
    int area = 0;
};

/// Marks the walkable surface inside an axis-aligned box as another area (a lake over ground),
/// or removes it with kNotWalkable (the tops and insides of closed rocks and buildings).
struct NavMeshAreaVolume {
    static constexpr int kNotWalkable = -1;
    glm::vec3 min{0}, max{0};
    int area = 0;
};

struct NavMeshBuildInput {
    std::vector<NavMeshTriangles> meshes;
    std::vector<NavMeshAreaVolume> volumes;
};

} // namespace engine
