/*
 * Keeps one shared list of the enabled renderers and, in step with it, a packed list of what
 * culling reads. OnEnable appends to both, OnDisable erases from both, and layer and material
 * changes are written straight into the renderer's own entry. Mesh changes are pulled instead:
 * entries() compares the filters' change counter with the value it last saw and, if it moved, asks
 * each listed renderer for its mesh again.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

namespace {
// Index i in both vectors is the same renderer, and that renderer's m_slot is i.
struct Live {
    std::vector<MeshRenderer*> renderers;
    std::vector<RendererEntry> entries;
    std::uint64_t filterChanges = 0;
};
Live& live() {
    static Live l;
    return l;
}
} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
    return live().renderers;
}

const std::vector<RendererEntry>& MeshRenderer::entries() {
    Live& l = live();
    // Filters change seldom (terrain detail swaps, new objects): then every mesh is found again.
    if (l.filterChanges != MeshFilter::changes()) {
        l.filterChanges = MeshFilter::changes();
        for (RendererEntry& e : l.entries)
            e.mesh = e.renderer->mesh();
    }
    return l.entries;
}

void MeshRenderer::OnEnable() {
    Live& l = live();
    m_slot = l.renderers.size();
    l.renderers.push_back(this);
    l.entries.push_back({&transform(), this, mesh(), gameObject().layer(), !m_materials.empty()});
}

void MeshRenderer::OnDisable() {
    // Order kept: it is the order renderers are submitted in, which ties of the sort keep.
    Live& l = live();
    // Both lists close the gap, so each later renderer moves down one: disabling slot 1 of 4 turns
    // slots 2 and 3 into 1 and 2.
    l.renderers.erase(l.renderers.begin() + std::ptrdiff_t(m_slot));
    l.entries.erase(l.entries.begin() + std::ptrdiff_t(m_slot));
    for (std::size_t i = m_slot; i < l.renderers.size(); ++i)
        l.renderers[i]->m_slot = i;
}

void MeshRenderer::OnLayerChanged() {
    if (isActiveAndEnabled()) live().entries[m_slot].layer = gameObject().layer();
}

void MeshRenderer::noteMaterials() {
    if (isActiveAndEnabled()) live().entries[m_slot].hasMaterials = !m_materials.empty();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty())
        m_materials.push_back(std::move(m));
    else
        m_materials.front() = std::move(m);
    // The new first material may have other users, so the next material() call has to copy it
    // again.
    m_ownsFirst = false;
    noteMaterials();
}

// Copies once: while m_ownsFirst holds, later calls return the same copy. An empty list or a null
// first material gets a new Standard one.
const std::shared_ptr<Material>& MeshRenderer::material() {
    if (m_materials.empty())
        m_materials.push_back(Material::create("Standard"));
    else if (!m_ownsFirst)
        m_materials.front() = m_materials.front() ? std::make_shared<Material>(*m_materials.front())
                                                  : Material::create("Standard");
    m_ownsFirst = true;
    noteMaterials();
    return m_materials.front();
}

Mesh* MeshRenderer::mesh() const {
    // A live filter found before is still the object's first one: later ones are added behind it.
    MeshFilter* filter = m_filter.get();
    if (!filter) {
        filter = gameObject().getComponent<MeshFilter>();
        m_filter = filter;
    }
    return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return {transform().position(), glm::vec3(0)};
    return m->bounds().transformed(transform().localToWorldMatrix());
}

} // namespace engine
