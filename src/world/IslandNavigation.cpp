/*
 * Bakes an island's navigation mesh from its height samples. Build regenerates the terrain mesh,
 * picks its triangles above or below a height for each ground entry and lays flat quads for each
 * plane entry, every set carrying its area number. All sets go to the engine's baker as one input.
 * Entries that name an unknown area or yield no triangles are dropped; an error is reported before
 * baking only when nothing is left.
 */
#include "world/IslandNavigation.h"

#include "world/IslandDescription.h"

#include "environment/FloatGrid.h"
#include "environment/TerrainMesh.h"

#include <algorithm>

namespace IslandNavigation {

// The agent's height and climb are whole multiples of the cell height, 4 and 2 steps of 0.5; keep
// that in mind when changing one of them.
engine::NavMeshBuildSettings Settings() {
    engine::NavMeshBuildSettings s;
    s.cellSize = 2;
    s.cellHeight = 0.5f;
    s.agentRadius = 1;
    s.agentHeight = 2;
    s.agentMaxClimb = 1;
    s.agentMaxSlope = 50;
    s.tileSize = 64;
    return s;
}

namespace {

// A flat surface over the terrain cells of the rectangle whose lowest corner lies under it, so
// the sea's surface never reaches inland under the hills.
engine::NavMeshTriangles plane(const TerrainMeshData& mesh, const IslandDescription::NavPlane& p, int area) {
    engine::NavMeshTriangles t;
    t.area = area;
    const int r = mesh.resolution;
    for (int y = 0; y + 1 < r; ++y)
        for (int x = 0; x + 1 < r; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(r) + std::size_t(x);
            const glm::vec3& a = mesh.positions[i];
            // The corner diagonally opposite a. The overlap test relies on x growing along a row
            // and z from row to row. A cell that only partly overlaps the rectangle is kept whole,
            // so the surface can reach up to a cell past it.
            const glm::vec3& b = mesh.positions[i + std::size_t(r) + 1];
            if (b.x < p.minX || a.x > p.maxX || b.z < p.minZ || a.z > p.maxZ) continue;
            const float low =
                std::min({a.y, b.y, mesh.positions[i + 1].y, mesh.positions[i + std::size_t(r)].y});
            // One corner below is enough: with the surface at 0, corner heights of -1, 2, 3 and 4
            // keep the cell, while a lowest corner of exactly 0 drops it.
            if (low >= p.y) continue;
            const auto base = std::uint32_t(t.vertices.size());
            t.vertices.push_back({a.x, p.y, a.z});
            t.vertices.push_back({b.x, p.y, a.z});
            t.vertices.push_back({b.x, p.y, b.z});
            t.vertices.push_back({a.x, p.y, b.z});
            // Both triangles, 0-2-1 and 0-3-2, are wound so that their normals point up.
            for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u})
                t.indices.push_back(base + k);
        }
    return t;
}

} // namespace

std::unique_ptr<engine::NavMesh> Build(const IslandDescription& d, const std::vector<float>& heights,
                                       std::string& error) {
    if (d.resolution < 2 || heights.size() != std::size_t(d.resolution) * std::size_t(d.resolution)) {
        error = "the heights do not match the terrain";
        return nullptr;
    }
    engine::NavMeshAreas areas;
    // The walkable area is not set again here, but areaOf still finds it by the name the
    // description gives it.
    for (const IslandDescription::NavArea& a : d.navAreas)
        if (a.number != engine::NavMeshAreas::kWalkable) areas.set(a.number, a.name);
    auto areaOf = [&](const std::string& name) {
        for (const IslandDescription::NavArea& a : d.navAreas)
            if (a.name == name) return a.number;
        return -1;
    };
    FloatGrid grid;
    grid.width = grid.height = d.resolution;
    grid.values = heights;
    const TerrainMeshData mesh = TerrainMesh::GenerateMesh(grid, d.meshScale, d.elevationScale);

    engine::NavMeshBuildInput input;
    for (const IslandDescription::NavGround& g : d.navGrounds) {
        const int area = areaOf(g.area);
        if (area < 0) continue;
        engine::NavMeshTriangles t;
        // The whole vertex list is copied for each entry, because the triangle indices refer to
        // the full terrain grid.
        t.vertices = mesh.positions;
        t.indices = g.above ? TerrainMesh::TrianglesAbove(mesh, g.y) : TerrainMesh::TrianglesBelow(mesh, g.y);
        t.area = area;
        if (!t.indices.empty()) input.meshes.push_back(std::move(t));
    }
    for (const IslandDescription::NavPlane& p : d.navPlanes) {
        const int area = areaOf(p.area);
        if (area < 0) continue;
        engine::NavMeshTriangles t = plane(mesh, p, area);
        if (!t.indices.empty()) input.meshes.push_back(std::move(t));
    }
    if (input.meshes.empty()) {
        error = "the island names no navigation surface";
        return nullptr;
    }
    return engine::NavMesh::build(Settings(), input, areas, error);
}

} // namespace IslandNavigation
