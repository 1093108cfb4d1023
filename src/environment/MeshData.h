#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

/// The arrays of one chunk mesh at one level of detail, with the border ring that only feeds the
/// normals. Built on a worker thread; the engine mesh is made from it on the main thread.
class MeshData {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> bakedNormals;
    std::vector<glm::vec3> outOfMeshVertices;
    std::vector<int> outOfMeshTriangles;
    int triangleIndex = 0;
    int outOfMeshTriangleIndex = 0;

    /// Sizes of the arrays for n vertices a line and skip s (n − 5 a multiple of s).
    struct Sizes {
        int vertices = 0, triangles = 0, outOfMeshVertices = 0, outOfMeshTriangles = 0;
    };
    static Sizes SizesFor(int numVertsPerLine, int skipIncrement);

    MeshData(int numVertsPerLine, int skipIncrement);

    /// A negative index is a border vertex (−1 the first); the others are mesh vertices. An
    /// index outside the arrays is refused (false): a generator fault must not write past them.
    bool AddVertex(glm::vec3 position, glm::vec2 uv, int vertexIndex);
    bool AddTriangle(int a, int b, int c);
    std::vector<glm::vec3> CalculateNormals() const;
    void BakeNormals() { bakedNormals = CalculateNormals(); }
    /// Every triangle corner gets a vertex of its own.
    void FlatShading();
    /// Whether every slot was filled (each count reached its size, nothing refused).
    bool complete() const;
    /// The engine mesh "ChunkMesh", with the baked normals (which take the border into account,
    /// so neighbouring chunks meet without a seam in the light).
    std::shared_ptr<engine::Mesh> CreateMesh() const;

private:
    int m_vertexCount = 0, m_outOfMeshVertexCount = 0;
    bool m_refused = false;
};
