#pragma once

#include "engine/objects/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Holds the mesh its object's renderer draws.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
