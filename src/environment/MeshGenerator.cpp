/*
 * Turns a square height map into a filled MeshData in two passes over the grid: the first numbers
 * the vertices, the second places them and adds triangles. Numbering comes first because a quad
 * refers to vertices to its right and below that are not placed yet. The outermost ring gets
 * negative indices and thus goes to the border arrays.
 */
#include "environment/MeshGenerator.h"

#include <vector>

namespace MeshGenerator {

std::optional<MeshData> GenerateTerrainMesh(const FloatGrid& H, const MeshSettings& settings, int lod) {
    const int n = settings.numVertsPerLine();
    if (!MeshSettings::IsSupportedChunkSize(settings.chunkSize) || lod < 0 || lod >= MeshSettings::numSupportedLODs ||
        H.width != n || H.height != n || H.values.size() != std::size_t(n) * std::size_t(n))
        return std::nullopt;
    const int s = MeshSettings::SkipOf(lod);
    const float W = settings.meshWorldSize();
    MeshData data(n, s);

    auto outOfMesh = [&](int x, int y) { return x == 0 || y == 0 || x == n - 1 || y == n - 1; };
    auto skipped = [&](int x, int y) {
        return x > 2 && x < n - 3 && y > 2 && y < n - 3 && ((x - 2) % s != 0 || (y - 2) % s != 0);
    };
    auto meshEdge = [&](int x, int y) { return !outOfMesh(x, y) && (x == 1 || y == 1 || x == n - 2 || y == n - 2); };
    auto mainVertex = [&](int x, int y) {
        return (x - 2) % s == 0 && (y - 2) % s == 0 && !outOfMesh(x, y) && !meshEdge(x, y);
    };
    auto edgeConnection = [&](int x, int y) {
        return (x == 2 || y == 2 || x == n - 3 || y == n - 3) && !outOfMesh(x, y) && !meshEdge(x, y) &&
               !mainVertex(x, y);
    };

    std::vector<int> index(std::size_t(n) * std::size_t(n), 0);
    auto at = [&](int x, int y) -> int& { return index[std::size_t(y) * std::size_t(n) + std::size_t(x)]; };
    int meshIndex = 0, borderIndex = -1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (outOfMesh(x, y))
                at(x, y) = borderIndex--;
            else if (!skipped(x, y))
                at(x, y) = meshIndex++;
        }

    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (skipped(x, y)) continue;
            const glm::vec2 percent = glm::vec2(float(x - 1), float(y - 1)) / float(n - 3);
            float height = H.at(x, y);
            const bool connection = edgeConnection(x, y);
            // With s = 4 the vertex (2, 5) lies a = 3 steps past A = (2, 2), and B is (2, 6), so
            // its height is 0.25 of A plus 0.75 of B. It thus lies on the straight edge of the
            // coarse quad beside it, leaving no gap.
            if (connection) {
                const bool vertical = x == 2 || x == n - 3;
                const int a = ((vertical ? y : x) - 2) % s;
                const glm::ivec2 A = vertical ? glm::ivec2(x, y - a) : glm::ivec2(x - a, y);
                const glm::ivec2 B = vertical ? glm::ivec2(x, y + s - a) : glm::ivec2(x + s - a, y);
                const float t = float(a) / float(s);
                height = H.at(A.x, A.y) * (1 - t) + H.at(B.x, B.y) * t;
            }
            const glm::vec3 position(percent.x * W - W / 2, height, W / 2 - percent.y * W);
            data.AddVertex(position, percent, at(x, y));
            // Connection vertices on the near sides start no quad, since the coarse quad from a
            // main vertex already covers that area; those on the far sides start quads of the edge
            // strip.
            const bool startsQuad = x < n - 1 && y < n - 1 && !(connection && (x == 2 || y == 2));
            if (!startsQuad) continue;
            // Main vertices on the far sides step by 1, because a larger step would pass over the
            // edge row.
            const int step = (mainVertex(x, y) && x != n - 3 && y != n - 3) ? s : 1;
            const int a = at(x, y), b = at(x + step, y), c = at(x, y + step), d = at(x + step, y + step);
            data.AddTriangle(a, d, c);
            data.AddTriangle(d, a, b);
        }
    data.BakeNormals();
    return data;
}

} // namespace MeshGenerator
