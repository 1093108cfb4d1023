/*
 * Generates simple meshes from formulas. The solid shapes, the plane and the quad collect vertices
 * and triangles in a Builder, whose build() first turns each triangle to agree with its vertex
 * normals and then moves the arrays into a Mesh. Sphere, capsule and cylinder wall share
 * revolve(), which sweeps a list of rings around Y and stitches neighbouring rings together. The
 * screen grid has no normals to orient by, so it fills its Mesh directly and fixes the winding in
 * its index order.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {

namespace {

// The three vertex arrays grow together, so one index addresses position, normal and uv. build()
// moves them out, so a builder serves for one mesh.
struct Builder {
    std::vector<glm::vec3> v;
    std::vector<glm::vec3> n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> i;

    std::uint32_t vertex(glm::vec3 p, glm::vec3 normal, glm::vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return std::uint32_t(v.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { i.insert(i.end(), {a, b, c}); }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    /// Turns every triangle to face the way its vertex normals point, so the generators
    /// below need not track winding by hand.
    void orientToNormals() {
        for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
            glm::vec3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
            // Swapping two corners reverses the winding. In quad(), corners a, q, r give a face
            // vector along +Z against a normal of -Z, so the triangle becomes a, r, q. A triangle
            // without area gives 0 and is left alone.
            if (glm::dot(face, n[i[t]] + n[i[t + 1]] + n[i[t + 2]]) < 0) std::swap(i[t + 1], i[t + 2]);
        }
    }
    std::shared_ptr<Mesh> build(std::string name) {
        orientToNormals();
        auto m = std::make_shared<Mesh>(std::move(name));
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUv(std::move(uv));
        m->setTriangles(std::move(i));
        return m;
    }
};

/// Rings of a surface of revolution about Y: radius and height per ring, normals given.
void revolve(Builder& b, int segments, const std::vector<glm::vec3>& rings /* radius, y, normal angle */,
             float vStart, float vEnd) {
    // Indices are offset by the vertices already in the builder, so a surface can be added to one
    // that has some.
    std::uint32_t first = std::uint32_t(b.v.size());
    int count = int(rings.size());
    for (int r = 0; r < count; ++r) {
        float radius = rings[r].x, y = rings[r].y, phi = rings[r].z; // phi: normal elevation
        // The last vertex of a ring repeats the first one's position with u = 1 instead of 0;
        // sharing one vertex would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * float(s) / float(segments);
            glm::vec3 dir(std::cos(theta), 0, std::sin(theta));
            glm::vec3 normal = dir * std::cos(phi) + glm::vec3(0, std::sin(phi), 0);
            // v runs evenly by ring number, not by height. The max avoids dividing by zero for a
            // single ring.
            float vt = vStart + (vEnd - vStart) * float(r) / float(std::max(count - 1, 1));
            b.vertex(dir * radius + glm::vec3(0, y, 0), normal, {float(s) / float(segments), vt});
        }
    }
    for (int r = 0; r + 1 < count; ++r)
        for (int s = 0; s < segments; ++s) {
            // A ring has segments + 1 vertices. With 4 segments, r = 1 and s = 2 give a = first +
            // 7 and c = first + 12, so the quad is 7, 8, 13, 12 past first.
            std::uint32_t a = first + std::uint32_t(r * (segments + 1) + s);
            std::uint32_t c = a + std::uint32_t(segments + 1);
            b.quad(a, a + 1, c + 1, c);
        }
}

} // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::cube() {
    Builder b;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // would need several normals.
    for (const glm::vec3& n : normals) {
        // u only has to be perpendicular to n: X serves the top and bottom faces, Y the four
        // sides. The cross product then gives the second edge direction.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 w = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        std::uint32_t a = b.vertex(c - u * 0.5f - w * 0.5f, n, {0, 0});
        std::uint32_t q = b.vertex(c + u * 0.5f - w * 0.5f, n, {1, 0});
        std::uint32_t r = b.vertex(c + u * 0.5f + w * 0.5f, n, {1, 1});
        std::uint32_t d = b.vertex(c - u * 0.5f + w * 0.5f, n, {0, 1});
        b.quad(a, q, r, d);
    }
    return b.build("Cube");
}

std::shared_ptr<Mesh> PrimitiveMeshes::sphere(int latitudeBands, int longitudeBands) {
    latitudeBands = std::max(latitudeBands, 2);
    longitudeBands = std::max(longitudeBands, 3);
    Builder b;
    std::vector<glm::vec3> rings;
    for (int r = 0; r <= latitudeBands; ++r) {
        // The elevation falls from +90 degrees at the top pole to -90 at the bottom; on a sphere
        // it is also the normal's angle. With 16 bands, ring 8 is the equator: radius 0.5, y 0.
        // The pole rings have practically no radius, so one triangle of each quad there has
        // practically no area.
        float phi = glm::half_pi<float>() - glm::pi<float>() * float(r) / float(latitudeBands);
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), phi});
    }
    revolve(b, longitudeBands, rings, 1, 0);
    return b.build("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMeshes::capsule(int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    Builder b;
    std::vector<glm::vec3> rings;
    for (int r = 0; r <= capRings; ++r) {
        float phi = glm::half_pi<float>() * (1 - float(r) / float(capRings));
        rings.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), phi});
    }
    // The equator appears twice, ending the upper cap at y = 0.5 and starting this one at y =
    // -0.5. The quads revolve() puts between those two rings are the straight wall, so it needs no
    // code of its own.
    for (int r = 0; r <= capRings; ++r) {
        float phi = -glm::half_pi<float>() * float(r) / float(capRings);
        rings.push_back({0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), phi});
    }
    revolve(b, segments, rings, 1, 0);
    return b.build("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMeshes::cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // Angle 0 on both rings makes the wall's normals horizontal.
    revolve(b, segments, {{0.5f, 1, 0}, {0.5f, -1, 0}}, 1, 0);
    for (float y : {1.0f, -1.0f}) {
        glm::vec3 n(0, y, 0);
        // The caps can't reuse the wall's rim vertices, whose normals point sideways, so each has
        // its own centre and rim.
        std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = std::uint32_t(b.v.size());
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * float(s) / float(segments);
            glm::vec2 d(std::cos(theta), std::sin(theta));
            // Maps the rim to the circle inscribed in the uv square: angle 0 lands on (1, 0.5).
            b.vertex({d.x * 0.5f, y, d.y * 0.5f}, n, d * 0.5f + 0.5f);
        }
        // Both caps use the same corner order; build() flips the top one, whose face vector comes
        // out pointing down.
        for (int s = 0; s < segments; ++s)
            b.triangle(centre, first + std::uint32_t(s), first + std::uint32_t(s + 1));
    }
    return b.build("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMeshes::plane(float size, int cells) {
    cells = std::max(cells, 1);
    Builder b;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            glm::vec2 t(float(x) / float(cells), float(z) / float(cells));
            b.vertex({(t.x - 0.5f) * size, 0, (t.y - 0.5f) * size}, {0, 1, 0}, t);
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            std::uint32_t a = std::uint32_t(z * (cells + 1) + x);
            // Rows are cells + 1 vertices apart: with 10 cells, the first quad is 0, 1, 12, 11.
            b.quad(a, a + 1, a + std::uint32_t(cells + 2), a + std::uint32_t(cells + 1));
        }
    return b.build("Plane");
}

std::shared_ptr<Mesh> PrimitiveMeshes::quad() {
    Builder b;
    glm::vec3 n(0, 0, -1);
    std::uint32_t a = b.vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    std::uint32_t q = b.vertex({0.5f, -0.5f, 0}, n, {1, 0});
    std::uint32_t r = b.vertex({0.5f, 0.5f, 0}, n, {1, 1});
    std::uint32_t d = b.vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.quad(a, q, r, d);
    return b.build("Quad");
}

std::shared_ptr<Mesh> PrimitiveMeshes::screenGrid(int columns, int rows) {
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    auto m = std::make_shared<Mesh>("ScreenGrid");
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            glm::vec2 t(float(j) / float(columns), float(i) / float(rows));
            v.push_back({t.x * 2 - 1, t.y * 2 - 1, 0});
            uv.push_back(t);
        }
    std::vector<std::uint32_t> idx;
    std::uint32_t X = std::uint32_t(columns);
    for (std::uint32_t i = 0; i < std::uint32_t(rows); ++i)
        for (std::uint32_t j = 0; j < X; ++j) {
            std::uint32_t a = i * (X + 1) + j;
            // Clockwise with x to the right and y up. With 2 columns, the first cell gives 0, 3, 1
            // and 1, 3, 4, where 3 lies directly above 0.
            idx.insert(idx.end(), {a, a + X + 1, a + 1, a + 1, a + X + 1, a + X + 2});
        }
    m->setVertices(std::move(v));
    m->setUv(std::move(uv));
    m->setTriangles(std::move(idx));
    return m;
}

} // namespace engine
