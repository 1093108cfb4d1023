#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Triangles with 32-bit indices, split into sub-meshes (one material each). Every setter moves
/// the version, so the device copy is uploaded again before the next draw. A dynamic mesh is
/// kept in a buffer meant for frequent rewrites (trails, generated terrain).
class Mesh : public GpuResource {
public:
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh() = default;
    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    const std::vector<glm::vec2>& uv() const { return m_uv; }
    const std::vector<glm::vec4>& colors() const { return m_colors; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    const std::vector<SubMesh>& subMeshes() const { return m_subMeshes; }
    std::size_t vertexCount() const { return m_vertices.size(); }

    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUv(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::vec4> c);
    /// One sub-mesh of all the triangles. Indices that point past the vertices are refused
    /// (false, mesh unchanged), so a bad generator cannot make the device read out of bounds.
    bool setTriangles(std::vector<std::uint32_t> indices);
    /// Several sub-meshes, each its own list; the same refusal as above.
    bool setSubMeshes(const std::vector<std::vector<std::uint32_t>>& lists);
    /// Exchanges the mesh's positions, uv, colours and one sub-mesh of triangles with the caller's
    /// (normals are dropped), so a mesh rewritten every frame can keep two sets of buffers that
    /// take turns instead of allocating. Refused (false, nothing exchanged) as setTriangles.
    bool swapStreams(std::vector<glm::vec3>& vertices, std::vector<glm::vec2>& uv, std::vector<glm::vec4>& colors,
                     std::vector<std::uint32_t>& indices);
    /// Empties everything (the mesh keeps its id).
    void clear();

    /// Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    void recalculateBounds();
    const Bounds& bounds() const { return m_bounds; }
    /// Bounds of the caller's choosing, for meshes a vertex program moves (they hold until the
    /// vertices are set again).
    void setBounds(const Bounds& b) { m_bounds = b; }

    bool dynamic() const { return m_dynamic; }
    void markDynamic() { m_dynamic = true; }

private:
    bool indicesFit(const std::vector<std::uint32_t>& indices) const;

    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uv;
    std::vector<glm::vec4> m_colors;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMesh> m_subMeshes;
    Bounds m_bounds;
    bool m_dynamic = false;
};

} // namespace engine
