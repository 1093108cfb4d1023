#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;

/// What a camera reads of one enabled renderer to cull it, kept packed beside the others so the
/// walk over every renderer touches this array and each object's world matrix, not the
/// renderer, its filter and their handles. Updated when the renderer's layer, materials or
/// mesh change.
struct RendererEntry {
    const Transform* transform = nullptr;
    MeshRenderer* renderer = nullptr;
    /// The filter's mesh as last found; none without a filter or mesh.
    Mesh* mesh = nullptr;
    int layer = 0;
    bool hasMaterials = false;
};

/// Draws the mesh of its object's MeshFilter with one material per sub-mesh (the last material
/// serves the sub-meshes beyond the list).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material) { m_materials.push_back(std::move(material)); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
        m_materials = std::move(m);
        m_ownsFirst = false;
        noteMaterials();
    }
    std::shared_ptr<Material> sharedMaterial() const {
        return m_materials.empty() ? nullptr : m_materials.front();
    }
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// This renderer's own copy of its first material, made on first use so that changing it
    /// leaves every other user of the shared material alone.
    const std::shared_ptr<Material>& material();

    /// Per-renderer values that win over the material's.
    const ShaderProperties& propertyBlock() const { return m_block; }
    void setPropertyBlock(ShaderProperties block) { m_block = std::move(block); }

    /// The mesh from the object's MeshFilter; none without one.
    Mesh* mesh() const;
    /// World-space box of the mesh; a zero box at the object's position without a mesh.
    Bounds bounds() const;

    /// The renderer's frame number in which a camera last drew this (0: never).
    std::uint64_t lastVisibleFrame() const { return m_visibleFrame; }
    void markVisible(std::uint64_t frame) { m_visibleFrame = frame; }

    /// Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& allRenderers();
    /// What culling reads of each of them, in the same order, with every mesh found again first
    /// when a filter changed since the last call.
    static const std::vector<RendererEntry>& entries();
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

private:
    void noteMaterials();

    std::vector<std::shared_ptr<Material>> m_materials;
    ShaderProperties m_block;
    bool m_ownsFirst = false;
    std::uint64_t m_visibleFrame = 0;
    std::size_t m_slot = 0; // place in the lists of enabled renderers while enabled
    // Found on first use and kept while it lives: the renderer asks for it every frame.
    mutable Ref<MeshFilter> m_filter;
};

} // namespace engine
