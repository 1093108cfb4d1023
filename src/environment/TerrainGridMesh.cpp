/*
 * Builds flat meshes whose vertices carry, in colours, normals and uvs, the data a shader needs to
 * shape them on the ground. Both builders fill local arrays, move them into a new mesh and replace
 * its bounds with wide ones, because the flat positions say nothing about the final heights. No
 * state is kept between calls, so equal arguments give equal meshes.
 */
#include "environment/TerrainGridMesh.h"

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace TerrainGridMesh {

namespace {

// A small integer hash: the grass layout is the same on every run.
float hash01(std::uint32_t x) {
    // Unsigned arithmetic wraps at 32 bits, which the mixing relies on.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result reaches 0 but stays below 1.
    return float(x & 0xffffffU) / float(0x1000000);
}

} // namespace

// With spacing 1 and n = 8 the first ring spans −4..4. The second has s = 2 and spans −8..8, and
// its hole runs from quad 2 to quad 5, that is from −4 to 4, exactly the first ring's square. Both
// n / 4 and n / 2 must come out whole for the edges to meet.
std::shared_ptr<engine::Mesh> Rings(float spacing, int n, int rings) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;
    const int row = n + 1;
    float s = spacing;
    for (int ring = 0; ring < rings; ++ring, s *= 2) {
        const std::uint32_t base = std::uint32_t(positions.size());
        // The outermost ring has no coarser neighbour to meet, so its edge needs no morph.
        const bool stitched = ring + 1 < rings;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                positions.emplace_back(float(i - n / 2) * s, 0.0f, float(j - n / 2) * s);
                glm::vec4 morph(0);
                // For n = 8, j = 1 lies at z = −3s, between the next ring's vertices at −4s and
                // −2s, one step s to either side. Corners have even indices, so the two cases
                // never both apply to one vertex.
                if (stitched && (i == 0 || i == n) && j % 2 == 1) morph = {0, s, 0, 1};
                if (stitched && (j == 0 || j == n) && i % 2 == 1) morph = {s, 0, 0, 1};
                colours.push_back(morph);
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const bool inHole = ring > 0 && i >= n / 4 && i < 3 * n / 4 && j >= n / 4 && j < 3 * n / 4;
                // Only the triangles are left out; the hole's vertices stay, which keeps the index
                // formula below a plain row and column sum.
                if (inHole) continue;
                const std::uint32_t v = base + std::uint32_t(j * row + i);
                const std::uint32_t r = std::uint32_t(row);
                // This winding makes the right-hand normal point up, towards +y.
                indices.insert(indices.end(), {v + r, v + r + 1, v, v + r + 1, v + 1, v});
            }
    }
    auto mesh = std::make_shared<engine::Mesh>("TerrainGrid");
    mesh->setVertices(std::move(positions));
    mesh->setColors(std::move(colours));
    mesh->setTriangles(std::move(indices));
    // The shader lifts it anywhere on the map: never culled.
    mesh->setBounds({glm::vec3(0), glm::vec3(5000, 50000, 5000)});
    return mesh;
}

std::shared_ptr<engine::Mesh> GrassPatch(float size, float tuftSpacing, float maxHeight) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;
    // A patch smaller than one spacing still gets one tuft.
    const int across = std::max(1, int(size / tuftSpacing));
    std::uint32_t seed = 1;
    for (int j = 0; j < across; ++j)
        for (int i = 0; i < across; ++i) {
            // Each draw takes the next seed, so adding or reordering a draw changes the whole
            // layout after it. The offset is at most 0.4 of a spacing, which keeps the tuft's
            // centre inside its own cell.
            const float jx = hash01(seed++) - 0.5f, jz = hash01(seed++) - 0.5f;
            const glm::vec3 tuft((float(i) + 0.5f + jx * 0.8f) * tuftSpacing - size / 2, 0,
                                 (float(j) + 0.5f + jz * 0.8f) * tuftSpacing - size / 2);
            const float turn = hash01(seed++) * 6.2831853f;
            const float tall = 0.55f + 0.45f * hash01(seed++);
            for (int b = 0; b < 3; ++b) {
                const float a = turn + float(b) * 2.0943951f;
                const glm::vec3 root = tuft + glm::vec3(std::cos(a), 0, std::sin(a)) * 0.08f;
                // The first blade of a tuft has the full height and the other two three quarters
                // of it. With tall between 0.55 and 1, no blade exceeds maxHeight.
                const glm::vec3 blade(a, 0.09f + 0.05f * hash01(seed++), maxHeight * tall * (0.75f + 0.25f * float(b == 0)));
                const float shade = hash01(seed++);
                const std::uint32_t first = std::uint32_t(positions.size());
                const glm::vec2 corners[3] = {{-1, 0}, {1, 0}, {0, 1}};
                for (const glm::vec2& c : corners) {
                    // All three corners share the root, so the triangle has no area until a shader
                    // spreads it by the uv.
                    positions.push_back(root);
                    normals.push_back(blade);
                    uv.push_back(c);
                    colours.emplace_back(shade, 0, 0, 1);
                }
                indices.insert(indices.end(), {first, first + 1, first + 2});
            }
        }
    auto mesh = std::make_shared<engine::Mesh>("GrassPatch");
    mesh->setVertices(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setColors(std::move(colours));
    mesh->setTriangles(std::move(indices));
    // The blades stand on the ground wherever it is: the patch's bounds reach from the sea floor
    // to the summits; the creator parks a hidden patch far above them.
    mesh->setBounds({glm::vec3(0, 250, 0), glm::vec3(size / 2, 300, size / 2)});
    return mesh;
}

} // namespace TerrainGridMesh
