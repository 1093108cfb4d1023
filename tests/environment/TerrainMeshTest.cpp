/*
 * Checks how a height grid becomes a triangle mesh, how a downward cast finds the surface, and how
 * a height divides the triangles into two lists. The first two tests use tiny grids, a ramp and a
 * single bump, whose positions, normals and hit heights can be worked out by hand. The last one
 * uses a generated 64 by 64 grid and pins the normals with a hash. Each test builds its own
 * meshes, so no state passes between them.
 */
#include "TerrainHash.h"

#include "environment/HeightMapProducer.h"
#include "environment/TerrainMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// A plane rising along x: height = x / (R − 1).
FloatGrid ramp(int r) {
    // r must be at least 2, because r - 1 is the divisor. ramp(5) gives each row 0, 0.25, 0.5,
    // 0.75 and 1.
    FloatGrid g(r, r);
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x)
            g.at(x, y) = float(x) / float(r - 1);
    return g;
}

} // namespace

TEST(TerrainMesh, spansTheSquareWithTwoUpwardTrianglesPerCell) {
    const int r = 5;
    const TerrainMeshData m = TerrainMesh::GenerateMesh(ramp(r), 10, 4);
    ASSERT_EQ(m.positions.size(), 25u);
    EXPECT_EQ(m.indices.size(), std::size_t((r - 1) * (r - 1) * 6));
    EXPECT_LT(*std::max_element(m.indices.begin(), m.indices.end()), 25u);
    // Vertices are numbered row by row, so the first cell has corners 0, 1, 5 and 6. Its two
    // triangles share the edge 0 to 6, and this winding makes their cross products point up.
    EXPECT_EQ(std::vector<std::uint32_t>(m.indices.begin(), m.indices.begin() + 6),
              (std::vector<std::uint32_t>{5, 6, 0, 6, 1, 0}));
    EXPECT_EQ(m.positions[0], glm::vec3(-10, 0, -10));
    EXPECT_EQ(m.positions[24], glm::vec3(10, 4, 10));
    EXPECT_EQ(m.uv[24], glm::vec2(0.8f, 0.8f)); // divided by R, not R − 1
    // The ramp climbs 4 over 20 along x: every normal leans back against it.
    const glm::vec3 expected = glm::normalize(glm::vec3(-4, 20, 0));
    for (const auto& n : m.normals) {
        EXPECT_NEAR(n.x, expected.x, 1e-5f);
        EXPECT_NEAR(n.y, expected.y, 1e-5f);
        EXPECT_NEAR(n.z, 0, 1e-5f);
    }
}

TEST(TerrainMesh, castDownMeetsTheTrianglesAndMissesOutside) {
    const TerrainMeshData m = TerrainMesh::GenerateMesh(ramp(5), 10, 4);
    // The samples include both borders, -10 and 10, which must still count as hits.
    for (float x : {-10.0f, -3.3f, 0.0f, 7.1f, 10.0f}) {
        for (float z : {-10.0f, -1.7f, 4.4f, 10.0f}) {
            const auto hit = TerrainMesh::CastDown(m, x, z);
            ASSERT_TRUE(hit) << x << " " << z;
            EXPECT_NEAR(hit->point.y, (x + 10) / 20 * 4, 1e-4f);
            EXPECT_GT(hit->normal.y, 0.9f);
        }
    }
    EXPECT_FALSE(TerrainMesh::CastDown(m, 10.5f, 0));
    EXPECT_FALSE(TerrainMesh::CastDown(m, 0, -11));

    // A bump in one node: the cell's two triangles split along its (x, z)–(x+1, z+1) diagonal.
    FloatGrid bump(3, 3);
    bump.at(1, 0) = 1;
    const TerrainMeshData b = TerrainMesh::GenerateMesh(bump, 1, 1);
    // The nodes lie at -1, 0 and 1, with the bump at x = 0, z = -1. This point is 0.75 along x and
    // 0.25 along z in its cell, so the height is 0.75 - 0.25 = 0.5.
    EXPECT_NEAR(TerrainMesh::CastDown(b, -0.25f, -0.75f)->point.y, 0.5f, 1e-5f); // under the bump's triangle
    EXPECT_NEAR(TerrainMesh::CastDown(b, -0.75f, -0.25f)->point.y, 0.0f, 1e-5f); // across the diagonal
}

TEST(TerrainMesh, sameHeightsGiveTheSameMeshAndTheSeaSplitsItsTriangles) {
    const FloatGrid h = HeightMapProducer::Generate(64, {});
    const TerrainMeshData a = TerrainMesh::GenerateMesh(h, 6300, 1000);
    const TerrainMeshData b = TerrainMesh::GenerateMesh(h, 6300, 1000);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.normals, b.normals);
    // The hash covers the raw bytes in order, so a change in the last bit of one normal fails
    // here. A deliberate change to the generator or the mesh needs a new number.
    EXPECT_EQ(bytesHash(a.normals), 5413596392585011185u);

    const auto below = TerrainMesh::TrianglesBelow(a, 200);
    const auto above = TerrainMesh::TrianglesAbove(a, 200);
    // Together the two lists must hold as many indices as the mesh, so a triangle crossing height
    // 200 has to go to one side and not be dropped or counted twice.
    EXPECT_EQ(below.size() + above.size(), a.indices.size());
    EXPECT_FALSE(below.empty());
    EXPECT_FALSE(above.empty());
}
