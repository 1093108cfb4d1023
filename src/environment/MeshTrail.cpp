/*
 * Draws a ribbon behind the object from a list of world-space sections, newest first. In
 * LateUpdate old sections leave at the back, a new one enters at the front once the object has
 * moved far enough, and rebuild turns the list into quads. The mesh is created by init and shared
 * with the MeshFilter until OnDestroy takes it back.
 */
#include "environment/MeshTrail.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace {
// Enough for a trail of a couple of seconds at a steady frame rate before the buffers grow.
constexpr std::size_t kReserve = 64;
} // namespace

void MeshTrail::Start() {
    init();
}

void MeshTrail::init() {
    auto* filter = gameObject().getComponent<engine::MeshFilter>();
    // isInit stays false without a filter, so LateUpdate tries again each frame.
    if (!filter) return;
    mesh = std::make_shared<engine::Mesh>("TrailMesh");
    mesh->markDynamic();
    filter->setSharedMesh(mesh);
    sections.reserve(kReserve);
    m_vertices.reserve(2 * kReserve);
    m_uv.reserve(2 * kReserve);
    m_colors.reserve(2 * kReserve);
    m_indices.reserve(6 * kReserve);
    isInit = true;
}

void MeshTrail::OnDisable() {
    // Forgets the path, so that a trail enabled again elsewhere is not joined to its old end.
    sections.clear();
    if (mesh && mesh->vertexCount() > 0) mesh->clear();
}

void MeshTrail::OnDestroy() {
    if (auto* filter = gameObject().getComponent<engine::MeshFilter>())
        if (filter->sharedMesh() == mesh) filter->setSharedMesh(nullptr);
    mesh.reset();
}

void MeshTrail::LateUpdate() {
    if (!isInit) init();
    if (!isInit) return;
    engine::Transform& t = transform();
    const glm::vec3 p = t.position() - glm::vec3(0, height * 0.5f, 0);
    const float now = float(engine().time().time());
    while (!sections.empty() && now > sections.back().time + time)
        sections.pop_back();
    // Comparing squares avoids the root. An object at rest adds no second section, so its trail
    // shrinks away as the old ones expire.
    if (sections.empty() ||
        glm::dot(sections.front().point - p, sections.front().point - p) > minDistance * minDistance)
        sections.insert(sections.begin(), MeshTrailSection{p, alwaysUp ? glm::vec3(0, 1, 0) : t.up(), now});
    rebuild();
}

void MeshTrail::rebuild() {
    const std::size_t n = sections.size();
    if (n < 2) {
        if (mesh->vertexCount() > 0) mesh->clear();
        return;
    }
    m_vertices.resize(2 * n);
    m_uv.resize(2 * n);
    m_colors.resize(2 * n);
    m_indices.resize(6 * (n - 1));
    // Sections stay where they were left in the world, but the mesh moves with the object, so each
    // rebuild converts them afresh.
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    for (std::size_t i = 0; i < n; ++i) {
        const MeshTrailSection& s = sections[i];
        const float u = float(i) / float(n);
        m_vertices[2 * i] = glm::vec3(toLocal * glm::vec4(s.point, 1));
        m_vertices[2 * i + 1] = glm::vec3(toLocal * glm::vec4(s.point + s.upDir * height, 1));
        m_uv[2 * i] = {u, 0};
        m_uv[2 * i + 1] = {u, 1};
        m_colors[2 * i] = startColor;
        m_colors[2 * i + 1] = endColor;
    }
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // For k = 1, a is 2: the quad between sections 1 and 2 becomes (2, 3, 4) and (4, 3, 5).
        const auto a = std::uint32_t(2 * k);
        std::uint32_t* tri = &m_indices[6 * k];
        tri[0] = a;
        tri[1] = a + 1;
        tri[2] = a + 2;
        tri[3] = a + 2;
        tri[4] = a + 1;
        tri[5] = a + 3;
    }
    mesh->swapStreams(m_vertices, m_uv, m_colors, m_indices);
}
