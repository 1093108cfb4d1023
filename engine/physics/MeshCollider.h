#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

/// A static triangle mesh (terrain pieces, rocks, building shells). Hits report the triangle index.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Vertices in the object's local space; three indices per triangle. Indices out of range
    /// drop the whole mesh (with an error line) rather than reading past the vertices.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_bvh;
};

} // namespace engine
