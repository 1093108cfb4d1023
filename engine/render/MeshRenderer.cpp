#include "engine/render/MeshRenderer.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& live() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
    return live();
}
void MeshRenderer::OnEnable() {
    live().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(live(), this);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty())
        m_materials.push_back(std::move(m));
    else
        m_materials.front() = std::move(m);
    m_ownsFirst = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (m_materials.empty())
        m_materials.push_back(Material::create("Standard"));
    else if (!m_ownsFirst)
        m_materials.front() = m_materials.front() ? std::make_shared<Material>(*m_materials.front())
                                                  : Material::create("Standard");
    m_ownsFirst = true;
    return m_materials.front();
}

void MeshRenderer::prefetch() const {
    // The object from its start (the layer is near it) to the end of its transform, and the filter.
    const GameObject& o = gameObject();
    const char* from = reinterpret_cast<const char*>(&o);
    const char* to = reinterpret_cast<const char*>(&o.transform()) + sizeof(Transform);
    for (const char* p = from; p < to; p += 64)
        __builtin_prefetch(p);
    m_filter.prefetch();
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
