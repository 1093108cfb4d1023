/*
 * Edits the CPU copy of a triangle mesh while keeping each index below the vertex count and each
 * accepted list a multiple of three long. New index lists are checked before anything is stored,
 * so a refusal changes nothing, while new vertices that leave an index out of range drop the
 * triangles instead. Changes to streams or indices end by moving the version.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::setVertices(std::vector<glm::vec3> v) {
    m_vertices = std::move(v);
    // Indices that no longer fit would read past the new vertices.
    if (!indicesFit(m_indices)) {
        m_indices.clear();
        m_subMeshes.clear();
    }
    recalculateBounds();
    touch();
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    m_normals = std::move(n);
    touch();
}

void Mesh::setUv(std::vector<glm::vec2> uv) {
    m_uv = std::move(uv);
    touch();
}

void Mesh::setColors(std::vector<glm::vec4> c) {
    m_colors = std::move(c);
    touch();
}

bool Mesh::indicesFit(const std::vector<std::uint32_t>& indices) const {
    return std::all_of(indices.begin(), indices.end(),
                       [&](std::uint32_t i) { return i < m_vertices.size(); });
}

bool Mesh::setTriangles(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0 || !indicesFit(indices)) return false;
    // The size is read here because the move on the next line takes the list's contents.
    m_subMeshes = {SubMesh{0, std::uint32_t(indices.size())}};
    m_indices = std::move(indices);
    touch();
    return true;
}

bool Mesh::setSubMeshes(const std::vector<std::vector<std::uint32_t>>& lists) {
    for (const auto& l : lists)
        if (l.size() % 3 != 0 || !indicesFit(l)) return false;
    m_indices.clear();
    m_subMeshes.clear();
    for (const auto& l : lists) {
        // The start is taken before appending: lists of 6 and 3 indices give {0, 6} and {6, 3}.
        m_subMeshes.push_back({std::uint32_t(m_indices.size()), std::uint32_t(l.size())});
        m_indices.insert(m_indices.end(), l.begin(), l.end());
    }
    touch();
    return true;
}

bool Mesh::swapStreams(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv,
                       std::vector<glm::vec4>& colors, std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0) return false;
    // Checked against the incoming vertices; indicesFit would compare with the ones about to be
    // swapped out.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return false;
    m_vertices.swap(vertices);
    m_uv.swap(uv);
    m_colors.swap(colors);
    m_indices.swap(indices);
    m_normals.clear();
    m_subMeshes.assign(1, SubMesh{0, std::uint32_t(m_indices.size())});
    recalculateBounds();
    touch();
    return true;
}

void Mesh::clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
    m_subMeshes.clear();
    m_bounds = {};
    touch();
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(m_vertices.size(), glm::vec3(0));
    for (std::size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        std::uint32_t a = m_indices[t], b = m_indices[t + 1], c = m_indices[t + 2];
        // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more
        // in the sum.
        glm::vec3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (auto& v : n) {
        float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, has zero length and gets +Y rather
        // than a division by zero.
        v = len > 0 ? v / len : glm::vec3(0, 1, 0);
    }
    m_normals = std::move(n);
    touch();
}

void Mesh::recalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    glm::vec3 lo = m_vertices.front(), hi = lo;
    for (const auto& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Midpoint and half size: x from -1 to 3 gives 1 and 2.
    m_bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace engine
