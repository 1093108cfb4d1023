/*
 * Turns a square height field into a triangle mesh and answers questions about that mesh.
 * GenerateMesh lays the vertices out row by row, and CastDown depends on that order: it computes
 * the cell under a point instead of searching the triangles. The filters at the end split the
 * index list by height and leave the vertices alone.
 */
#include "environment/TerrainMesh.h"

#include <algorithm>
#include <cmath>

namespace TerrainMesh {

TerrainMeshData GenerateMesh(const FloatGrid& heightMap, float meshScale, float elevationScale) {
    TerrainMeshData m;
    const int r = heightMap.width;
    // An unusable field gives an empty mesh with resolution 0, which CastDown answers with no hit.
    if (r < 2 || heightMap.height != r) return m;
    m.resolution = r;
    m.meshScale = meshScale;
    m.elevationScale = elevationScale;
    const std::size_t count = std::size_t(r) * std::size_t(r);
    m.positions.resize(count);
    m.uv.resize(count);
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(r) + std::size_t(x);
            // For r = 5, x = 0, 2 and 4 land at −meshScale, 0 and +meshScale.
            m.positions[i] =
                glm::vec3((float(x) / float(r - 1) * 2 - 1) * meshScale, heightMap.values[i] * elevationScale,
                          (float(y) / float(r - 1) * 2 - 1) * meshScale);
            // Divided by R, not R − 1: the maps the bakers make are sampled this way.
            m.uv[i] = glm::vec2(float(x) / float(r), float(y) / float(r));
        }
    }
    m.indices.reserve(std::size_t(r - 1) * std::size_t(r - 1) * 6);
    for (int y = 0; y < r - 1; ++y) {
        for (int x = 0; x < r - 1; ++x) {
            const std::uint32_t i = std::uint32_t(y * r + x);
            const std::uint32_t ur = std::uint32_t(r);
            m.indices.insert(m.indices.end(), {i + ur, i + ur + 1, i, i + ur + 1, i + 1, i});
        }
    }
    m.normals.assign(count, glm::vec3(0));
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in the sum.
        const glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        m.normals[a] += n;
        m.normals[b] += n;
        m.normals[c] += n;
    }
    for (auto& n : m.normals) {
        const float len = glm::length(n);
        // A zero sum has no direction, and dividing by its length would give NaN, so such a vertex
        // points up.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    return m;
}

std::optional<GroundHit> CastDown(const TerrainMeshData& m, float x, float z) {
    const int r = m.resolution;
    if (r < 2 || m.positions.size() < std::size_t(r) * std::size_t(r)) return std::nullopt;
    // Undoes the placement in GenerateMesh. With r = 5 and meshScale 100, x = 25 gives 2.5: cell
    // 2, halfway across.
    const float gx = (x / m.meshScale + 1) * 0.5f * float(r - 1);
    const float gz = (z / m.meshScale + 1) * 0.5f * float(r - 1);
    // Written as a negated test so that NaN also counts as a miss; converting it to int below
    // would be undefined.
    if (!(gx >= 0 && gz >= 0 && gx <= float(r - 1) && gz <= float(r - 1))) return std::nullopt;
    // A point exactly on the far edge belongs to the last cell, with a fraction of 1, so the reads
    // of the next row and column stay inside the grid.
    const int cx = std::min(int(gx), r - 2);
    const int cz = std::min(int(gz), r - 2);
    const float u = gx - float(cx);
    const float v = gz - float(cz);
    const std::size_t i = std::size_t(cz) * std::size_t(r) + std::size_t(cx);
    const glm::vec3& p00 = m.positions[i];
    const glm::vec3& p10 = m.positions[i + 1];
    const glm::vec3& p01 = m.positions[i + std::size_t(r)];
    const glm::vec3& p11 = m.positions[i + std::size_t(r) + 1];
    // The cell's diagonal runs from (x, z) to (x + 1, z + 1), as the triangles are wound.
    GroundHit hit;
    float h;
    // Both formulas give the same height where u equals v, so the surface has no step along the
    // diagonal. The cross products take the corners in index order, as GenerateMesh does, so the
    // normals point to the same side.
    if (v >= u) { // triangle (i + R, i + R + 1, i)
        h = p00.y + (p11.y - p01.y) * u + (p01.y - p00.y) * v;
        hit.normal = glm::normalize(glm::cross(p11 - p01, p00 - p01));
    } else { // triangle (i + R + 1, i + 1, i)
        h = p00.y + (p10.y - p00.y) * u + (p11.y - p10.y) * v;
        hit.normal = glm::normalize(glm::cross(p10 - p11, p00 - p11));
    }
    hit.point = glm::vec3(x, h, z);
    return hit;
}

namespace {
template <class Keep> std::vector<std::uint32_t> filter(const TerrainMeshData& m, Keep keep) {
    std::vector<std::uint32_t> out;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        // The highest corner decides for the whole triangle: corners at 1, 4 and 9 with y = 5
        // count as above. The two tests are opposites, so for one y no triangle lands in both
        // lists.
        const float top = std::max(
            {m.positions[m.indices[t]].y, m.positions[m.indices[t + 1]].y, m.positions[m.indices[t + 2]].y});
        if (keep(top)) out.insert(out.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    return out;
}
} // namespace

std::vector<std::uint32_t> TrianglesBelow(const TerrainMeshData& m, float y) {
    return filter(m, [y](float top) { return top <= y; });
}
std::vector<std::uint32_t> TrianglesAbove(const TerrainMeshData& m, float y) {
    return filter(m, [y](float top) { return top > y; });
}

} // namespace TerrainMesh
