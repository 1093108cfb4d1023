/*
 * Keeps an object's component list, active state and scene membership in step with the transform
 * tree. Transform::setParent calls onParentChanged after relinking; that updates the scene's root
 * list, hands the scene down the subtree and then recomputes the active state, passing a change on
 * to the engine.
 */
#include "engine/objects/GameObject.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scenes/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    if (!alive() || m_destroying) {
        Log::error("component added to destroyed object '{}' is ignored", m_name);
        return;
    }
    // Owner, list and version are all set before registering, so the engine meets a fully attached
    // component.
    component->m_gameObject = this;
    Component& c = *component;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    m_engine.registerComponent(c);
}

void GameObject::setLayer(int layer) {
    if (m_layer == layer) return;
    m_layer = layer;
    // Indexed, with the size read each time, because a hook may add components and reallocate the
    // list.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->OnLayerChanged();
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active || !alive())
        return;
    m_activeSelf = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* parent = m_transform.parent();
    // Reads the parent's cached flag, so a parent has to be updated before its children.
    bool now = m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    m_engine.refreshSubtree(*this);
}

void GameObject::onParentChanged(Transform* oldParent) {
    Transform* parent = m_transform.parent();
    if (!oldParent && m_scene)
        std::erase(m_scene->m_roots, this);
    Scene* scene = parent ? parent->gameObject().m_scene : (m_scene ? m_scene : m_engine.sceneForNewObjects());
    setSceneRecursive(scene);
    if (!parent && scene)
        scene->m_roots.push_back(this);
    refreshActiveInHierarchy();
}

void GameObject::setSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (Transform* c : m_transform.children())
        c->gameObject().setSceneRecursive(scene);
}

int GameObject::rootIndex() const {
    if (!m_scene)
        return 0;
    auto& roots = m_scene->m_roots;
    return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(int index) {
    if (!m_scene)
        return;
    auto& roots = m_scene->m_roots;
    std::erase(roots, this);
    // Clamped after the removal: with three roots, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, int(roots.size()));
    roots.insert(roots.begin() + index, this);
}

} // namespace engine
