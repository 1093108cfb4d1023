#pragma once

#include "engine/objects/Component.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace engine {

/// Holds the mesh its object's renderer draws.
class MeshFilter : public Component {
public:
    MeshFilter() { noteChange(); }
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_mesh(std::move(mesh)) { noteChange(); }
    ~MeshFilter() override { noteChange(); }

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) {
        m_mesh = std::move(mesh);
        noteChange();
    }
    void OnDestroy() override { noteChange(); }

    /// Moves whenever a filter is made, is given another mesh or is destroyed, so what keeps the
    /// meshes renderers found knows when to look again.
    static std::uint64_t changes() { return s_changes; }

private:
    static void noteChange() { ++s_changes; }
    static inline std::uint64_t s_changes = 0;

    std::shared_ptr<Mesh> m_mesh;
};

} // namespace engine
