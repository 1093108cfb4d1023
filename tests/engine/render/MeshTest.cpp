/*
 * Checks the rules a mesh keeps between its vertices and indices, then the geometry of the
 * built-in shapes. The mesh tests feed small hand-made lists, good and bad, and read back version,
 * ranges and bounds. The shape tests walk the generated triangles and compare positions, winding
 * and counts with values worked out by hand.
 */
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

TEST(Mesh, refusesIndicesPastItsVertices) {
    Mesh m("m");
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.setTriangles({0, 1, 2}));
    // Read after the accepted change, so any bump by the three refused calls below would show.
    std::uint64_t v = m.version();
    EXPECT_FALSE(m.setTriangles({0, 1, 3}));
    EXPECT_FALSE(m.setTriangles({0, 1}));
    // The first list is valid, but index 7 in the second makes the whole call fail.
    EXPECT_FALSE(m.setSubMeshes({{0, 1, 2}, {2, 1, 7}}));
    EXPECT_EQ(m.version(), v) << "a refused change leaves the mesh as it was";
    EXPECT_EQ(m.indices().size(), 3u);
    m.setVertices({{0, 0, 0}});
    EXPECT_TRUE(m.indices().empty()) << "indices that no longer fit are dropped";
}

TEST(Mesh, subMeshesAreRangesOfOneIndexList) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    ASSERT_TRUE(m.setSubMeshes({{0, 1, 2}, {2, 1, 3, 0, 1, 3}}));
    ASSERT_EQ(m.subMeshes().size(), 2u);
    // The lists are joined end to end: three indices, then six starting at 3.
    EXPECT_EQ(m.subMeshes()[1].firstIndex, 3u);
    EXPECT_EQ(m.subMeshes()[1].indexCount, 6u);
    EXPECT_EQ(m.bounds().center, glm::vec3(0.5f, 0.5f, 0));
}

TEST(PrimitiveMeshes, closedShapesFaceOutwardWithUnitNormals) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 extents;
    } cases[] = {
        {"cube", [] { return PrimitiveMeshes::cube(); }, {0.5f, 0.5f, 0.5f}},
        {"sphere", [] { return PrimitiveMeshes::sphere(); }, {0.5f, 0.5f, 0.5f}},
        {"capsule", [] { return PrimitiveMeshes::capsule(); }, {0.5f, 1, 0.5f}},
        {"cylinder", [] { return PrimitiveMeshes::cylinder(); }, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        auto m = c.make();
        ASSERT_FALSE(m->indices().empty()) << c.name;
        // Extents are half sizes, so the capsule and cylinder are 2 high and 1 wide.
        EXPECT_LT(glm::distance(m->bounds().extents, c.extents), 1e-4) << c.name;
        int inward = 0;
        for (std::size_t t = 0; t < m->indices().size(); t += 3) {
            glm::vec3 a = m->vertices()[m->indices()[t]], b = m->vertices()[m->indices()[t + 1]],
                      d = m->vertices()[m->indices()[t + 2]];
            // The shapes surround the origin, so a triangle's centroid also points outward, and a
            // face normal agreeing with it has a positive dot product.
            glm::vec3 face = glm::cross(b - a, d - a);
            // Degenerate slivers at the poles have no facing.
            if (glm::length(face) > 1e-7f && glm::dot(face, (a + b + d) / 3.0f) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
        for (const auto& n : m->normals())
            EXPECT_NEAR(glm::length(n), 1, 1e-4) << c.name;
    }
}

TEST(PrimitiveMeshes, screenGridHasRowByRowVerticesAndTwoTrianglesACell) {
    auto m = PrimitiveMeshes::screenGrid(40, 25);
    // 40 by 25 cells need 41 * 26 = 1066 corners.
    EXPECT_EQ(m->vertexCount(), 1066u);
    EXPECT_EQ(m->indices().size(), 2000u * 3u);
    // A row holds 41 vertices, so index 41 starts the second row.
    EXPECT_EQ(m->vertices()[41], glm::vec3(-1, -1 + 2.0f / 25.0f, 0));
    EXPECT_EQ(m->uv().back(), glm::vec2(1, 1));
    const auto& i = m->indices();
    EXPECT_EQ((std::vector<std::uint32_t>(i.begin(), i.begin() + 6)),
              (std::vector<std::uint32_t>{0, 41, 1, 1, 41, 42}));
}
