/*
 * Checks a triangle list, keeps a copy and builds a Bullet bounding volume tree over it in
 * unscaled local space. makeShape only wraps that tree with the current scale, so rescaling the
 * object does not rebuild it. The wrapper, the tree and the array description do not own what they
 * point at, so this class must keep all of it alive.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// Defined here because the unique_ptr members need the complete Bullet types.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    bool valid = indices.size() % 3 == 0;
    for (std::uint32_t i : indices)
        valid = valid && i < vertices.size();
    if (!valid) {
        Log::error("Mesh collider on '{}': bad triangle list ({} indices, {} vertices)", gameObject().name(),
                   indices.size(), vertices.size());
        vertices.clear();
        indices.clear();
    }
    // The old shape still points at the old arrays: take it out of the world before replacing them.
    bool wasIn = inWorld();
    if (wasIn) OnDisable();
    // The tree refers to the array description, so it goes first.
    m_bvh.reset();
    m_arrays.reset();
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    // The description below stores addresses inside the member vectors, so they must be filled by
    // now and not resized while the tree exists.
    if (!m_indices.empty()) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = int(m_indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        mesh.m_numVertices = int(m_vertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m_vertices.data());
        mesh.m_vertexStride = sizeof(glm::vec3);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        m_arrays = std::make_unique<btTriangleIndexVertexArray>();
        m_arrays->addIndexedMesh(mesh, PHY_INTEGER);
        m_bvh = std::make_unique<btBvhTriangleMeshShape>(m_arrays.get(), true);
    }
    if (wasIn && isActiveAndEnabled()) OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
    // With no triangles the collider can still enter the world, but has nothing to hit.
    if (!m_bvh) return std::make_unique<btEmptyShape>();
    return std::make_unique<btScaledBvhTriangleMeshShape>(m_bvh.get(), toBt(scale));
}

} // namespace engine
