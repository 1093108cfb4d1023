/*
 * Stores one chunk's vertices and triangles in two sets, those of the visible mesh and those of a
 * border that shapes the normals but is not passed to the engine mesh. The constructor sizes the
 * arrays up front; AddVertex and AddTriangle then fill slots, and complete tells whether they came
 * out exactly full. Normals are computed last, once the positions and triangles are in.
 */
#include "environment/MeshData.h"

#include "engine/render/Mesh.h"

// For n = 29 and s = 2, main is 12, and there are 104 edge-row vertices, 48 between the kept ones
// and 13 × 13 = 169 kept ones: 321. Triangle sizes count indices, so here (200 + 288) × 3 = 1464.
MeshData::Sizes MeshData::SizesFor(int n, int s) {
    Sizes z;
    const int main = (n - 5) / s;
    z.vertices = ((n - 2) * 4 - 4) + ((s - 1) * (n - 5) / s) * 4 + (main + 1) * (main + 1);
    z.triangles = (8 * (n - 4) + main * main * 2) * 3;
    z.outOfMeshVertices = 4 * n - 4;
    z.outOfMeshTriangles = 24 * (n - 2);
    return z;
}

MeshData::MeshData(int n, int s) {
    const Sizes z = SizesFor(n, s);
    vertices.resize(std::size_t(z.vertices));
    uvs.resize(std::size_t(z.vertices));
    triangles.resize(std::size_t(z.triangles));
    outOfMeshVertices.resize(std::size_t(z.outOfMeshVertices));
    outOfMeshTriangles.resize(std::size_t(z.outOfMeshTriangles));
}

bool MeshData::AddVertex(glm::vec3 position, glm::vec2 uv, int index) {
    if (index < 0) {
        // Index −1 becomes slot 0, −2 slot 1. A refusal sets m_refused for good and returns false.
        const std::size_t at = std::size_t(-index - 1);
        if (at >= outOfMeshVertices.size()) return !(m_refused = true);
        outOfMeshVertices[at] = position;
        ++m_outOfMeshVertexCount;
        return true;
    }
    if (std::size_t(index) >= vertices.size()) return !(m_refused = true);
    vertices[std::size_t(index)] = position;
    uvs[std::size_t(index)] = uv;
    ++m_vertexCount;
    return true;
}

bool MeshData::AddTriangle(int a, int b, int c) {
    // One border corner is enough to keep the triangle out of the visible mesh.
    const bool border = a < 0 || b < 0 || c < 0;
    std::vector<int>& into = border ? outOfMeshTriangles : triangles;
    int& at = border ? outOfMeshTriangleIndex : triangleIndex;
    if (std::size_t(at) + 3 > into.size()) return !(m_refused = true);
    into[std::size_t(at)] = a;
    into[std::size_t(at) + 1] = b;
    into[std::size_t(at) + 2] = c;
    at += 3;
    return true;
}

std::vector<glm::vec3> MeshData::CalculateNormals() const {
    std::vector<glm::vec3> normals(vertices.size(), glm::vec3(0));
    auto position = [&](int i) { return i < 0 ? outOfMeshVertices[std::size_t(-i - 1)] : vertices[std::size_t(i)]; };
    auto add = [&](const std::vector<int>& list, int count) {
        for (int t = 0; t + 2 < count; t += 3) {
            const int a = list[std::size_t(t)], b = list[std::size_t(t) + 1], c = list[std::size_t(t) + 2];
            const glm::vec3 cross = glm::cross(position(b) - position(a), position(c) - position(a));
            const float len = glm::length(cross);
            // Skips degenerate triangles, where dividing by zero would give NaN; the negated test
            // catches NaN lengths too.
            if (!(len > 0)) continue;
            // Unit length, so small and large faces weigh the same at a shared vertex.
            const glm::vec3 face = cross / len;
            for (int v : {a, b, c})
                if (v >= 0) normals[std::size_t(v)] += face;
        }
    };
    add(triangles, triangleIndex);
    add(outOfMeshTriangles, outOfMeshTriangleIndex);
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
    return normals;
}

void MeshData::FlatShading() {
    const std::size_t corners = std::size_t(triangleIndex);
    std::vector<glm::vec3> flat(corners);
    std::vector<glm::vec2> flatUvs(corners);
    // The old index is read twice before i replaces it; that order matters because the list is
    // rewritten in place.
    for (int i = 0; i < triangleIndex; ++i) {
        flat[std::size_t(i)] = vertices[std::size_t(triangles[std::size_t(i)])];
        flatUvs[std::size_t(i)] = uvs[std::size_t(triangles[std::size_t(i)])];
        triangles[std::size_t(i)] = i;
    }
    vertices = std::move(flat);
    uvs = std::move(flatUvs);
    m_vertexCount = int(vertices.size());
    BakeNormals();
}

bool MeshData::complete() const {
    return !m_refused && m_vertexCount == int(vertices.size()) &&
           m_outOfMeshVertexCount == int(outOfMeshVertices.size()) && triangleIndex == int(triangles.size()) &&
           outOfMeshTriangleIndex == int(outOfMeshTriangles.size());
}

std::shared_ptr<engine::Mesh> MeshData::CreateMesh() const {
    auto mesh = std::make_shared<engine::Mesh>("ChunkMesh");
    mesh->setVertices(vertices);
    mesh->setUv(uvs);
    // Baked normals are used only when there is one for each vertex; otherwise they are computed
    // here.
    mesh->setNormals(bakedNormals.size() == vertices.size() ? bakedNormals : CalculateNormals());
    mesh->setTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.begin() + triangleIndex));
    return mesh;
}
