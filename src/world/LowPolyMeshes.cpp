/*
 * Builds small closed solids in code as flat-shaded meshes. Each shape function fills a Facets
 * with corner points, lists triangles as indices into them, and lets build() make the mesh. The
 * index arithmetic depends on the order in which the points were pushed, so the two must change
 * together. The winding in the lists is free, because build() turns each face itself.
 */
#include "world/LowPolyMeshes.h"

#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace LowPolyMeshes {

namespace {

/// Triangles over shared corner points, built into a mesh with one normal per face, each face
/// turned to look away from the centre.
struct Facets {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> tris;
    glm::vec3 centre{0, 0.5f, 0};

    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { tris.insert(tris.end(), {a, b, c}); }

    std::shared_ptr<engine::Mesh> build(std::string name) const {
        std::vector<glm::vec3> v, n;
        std::vector<glm::vec2> uv;
        std::vector<std::uint32_t> idx;
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            glm::vec3 a = points[tris[t]], b = points[tris[t + 1]], c = points[tris[t + 2]];
            glm::vec3 face = glm::cross(b - a, c - a);
            // Compares the face normal with the direction from the centre to the face's middle.
            // Swapping two corners reverses the winding, so the normal is negated to match. This
            // holds only while the centre lies inside the solid and sees every face from within.
            if (glm::dot(face, (a + b + c) / 3.f - centre) < 0) {
                std::swap(b, c);
                face = -face;
            }
            const float len = glm::length(face);
            // A triangle without area has no direction; pointing it up avoids a division by zero.
            const glm::vec3 normal = len > 0 ? face / len : glm::vec3(0, 1, 0);
            for (const glm::vec3& p : {a, b, c}) {
                // Corners are copied for each face, so neighbours can't blend their normals: a
                // cone of 6 segments has 12 triangles and 36 vertices.
                idx.push_back(std::uint32_t(v.size()));
                v.push_back(p);
                n.push_back(normal);
                uv.push_back({p.x + 0.5f, p.y});
            }
        }
        auto m = std::make_shared<engine::Mesh>(std::move(name));
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUv(std::move(uv));
        m->setTriangles(std::move(idx));
        return m;
    }
};

// A small hash to lumpy radii: the same seed always gives the same stone.
float lump(std::uint32_t seed, std::uint32_t i) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on.
    std::uint32_t h = seed * 747796405u + i * 2891336453u + 12345u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h & 0xffff) / 65535.f;
}

} // namespace

std::shared_ptr<engine::Mesh> cone(int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    Facets f;
    f.centre = {0, 0.3f, 0};
    f.points.push_back({0, 1, 0});
    f.points.push_back({0, 0, 0});
    for (int s = 0; s < segments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(segments);
        f.points.push_back({0.5f * std::cos(a), 0, 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The modulo closes the ring: with 6 segments, the last side joins points 7 and 2.
        const std::uint32_t p = 2 + std::uint32_t(s), q = 2 + std::uint32_t((s + 1) % segments);
        f.tri(0, p, q);
        f.tri(1, q, p);
    }
    return f.build("LowPolyCone");
}

std::shared_ptr<engine::Mesh> rock(std::uint32_t seed) {
    // A coarse globe (3 bands of 7 sides between two poles) with each corner pushed in or out.
    constexpr int bands = 3, sides = 7;
    Facets f;
    f.points.push_back({0, 1, 0});
    for (int b = 1; b <= bands; ++b) {
        // Dividing by bands + 1 keeps the rings off the poles, at 45, 90 and 135 degrees.
        const float phi = glm::pi<float>() * float(b) / float(bands + 1);
        for (int s = 0; s < sides; ++s) {
            // Odd bands are turned by half a side, so corners of neighbouring bands are staggered.
            const float theta = glm::two_pi<float>() * (float(s) + 0.5f * float(b % 2)) / float(sides);
            // The radius stays between 0.375 and 0.5, so no lump leaves the unit box.
            const float r = 0.5f * (0.75f + 0.25f * lump(seed, std::uint32_t(b * sides + s)));
            f.points.push_back({r * std::sin(phi) * std::cos(theta), 0.5f + 0.5f * std::cos(phi),
                                r * std::sin(phi) * std::sin(theta)});
        }
    }
    f.points.push_back({0, 0, 0});
    const std::uint32_t bottom = std::uint32_t(f.points.size() - 1);
    // Band b starts at 1 + (b - 1) * 7, after the top pole; at(3, 7) wraps to 15, the same as
    // at(3, 0).
    auto at = [](int b, int s) { return std::uint32_t(1 + (b - 1) * sides + ((s % sides) + sides) % sides); };
    for (int s = 0; s < sides; ++s) {
        f.tri(0, at(1, s), at(1, s + 1));
        f.tri(bottom, at(bands, s + 1), at(bands, s));
    }
    for (int b = 1; b < bands; ++b)
        for (int s = 0; s < sides; ++s) {
            f.tri(at(b, s), at(b + 1, s), at(b, s + 1));
            f.tri(at(b, s + 1), at(b + 1, s), at(b + 1, s + 1));
        }
    return f.build("LowPolyRock" + std::to_string(seed));
}

std::shared_ptr<engine::Mesh> crystal() {
    constexpr int sides = 6;
    Facets f;
    f.centre = {0, 0.45f, 0};
    f.points.push_back({0, 1, 0});
    f.points.push_back({0, 0, 0});
    for (float y : {0.0f, 0.7f})
        for (int s = 0; s < sides; ++s) {
            const float a = glm::two_pi<float>() * float(s) / float(sides);
            const float r = y == 0 ? 0.4f : 0.5f;
            f.points.push_back({r * std::cos(a), y, r * std::sin(a)});
        }
    auto low = [](int s) { return std::uint32_t(2 + (s % sides)); };
    auto high = [](int s) { return std::uint32_t(2 + sides + (s % sides)); };
    for (int s = 0; s < sides; ++s) {
        f.tri(0, high(s), high(s + 1));
        // Both rings use the same angles, so the two triangles of a side lie in one plane and read
        // as a single facet.
        f.tri(low(s), low(s + 1), high(s + 1));
        f.tri(low(s), high(s + 1), high(s));
        f.tri(1, low(s + 1), low(s));
    }
    return f.build("LowPolyCrystal");
}

} // namespace LowPolyMeshes
