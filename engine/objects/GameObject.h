/*
 * Holds an object's state and owns its components, with typed lookups over them. addComponent
 * builds a component and hands it to attach, which links and registers it; the lookups scan that
 * list with dynamic_cast, skipping components already marked destroyed. The subtree searches share
 * visit, while the parent search climbs the transform chain. The active state is cached, so
 * reading it needs no walk up the tree.
 */
#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

/// A node of the scene: name, tag, layer, an active flag, a transform and its components.
/// Objects are owned by the engine; hold them through Ref<GameObject>.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return m_engine; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Sets this object's own flag. Under an inactive parent the hierarchy state stays false, so
    // the engine is not told.
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }

    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        // Worked out here because only the template knows the concrete class, and set before
        // attach so that registration can see it. A class that overrides just Update gets 0 | 2 |
        // 0 = 2.
        owned->m_stepHooks = Component::stepHooksOf<T>();
        attach(std::move(owned));
        return raw;
    }
    // Gives the first match in list order. T may also be a base class or interface, since the test
    // is a dynamic_cast.
    template <class T> T* getComponent() const {
        for (const auto& c : m_components)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    /// Searches this object and its descendants, depth first; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        // Returning false once something is found ends the whole walk, not just this branch.
        visit(includeInactive, [&](const GameObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// Searches this object and its ancestors.
    template <class T> T* getComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->parent()) {
            const GameObject& o = t->gameObject();
            // Skips this level only: an inactive object can still have active ancestors.
            if (!includeInactive && !o.activeInHierarchy())
                continue;
            if (T* found = o.getComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Changes whenever a component joins or leaves the list, for those that keep what they found in it.
    std::uint32_t componentsVersion() const { return m_componentsVersion; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;

    void attach(std::unique_ptr<Component> component);
    void onParentChanged(Transform* oldParent);
    int rootIndex() const;
    void setRootIndex(int index);
    void refreshActiveInHierarchy();
    void setSceneRecursive(Scene* scene);
    /// Depth-first over self and descendants while fn returns true.
    template <class Fn> bool visit(bool includeInactive, Fn&& fn) const {
        // True here means carry on with the siblings. The children can be left out because an
        // object under an inactive parent is inactive too.
        if (!includeInactive && !m_activeInHierarchy)
            return true;
        if (!fn(*this))
            return false;
        for (Transform* c : m_transform.children())
            if (!c->gameObject().visit(includeInactive, fn))
                return false;
        return true;
    }

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    std::uint32_t m_componentsVersion = 0;
    bool m_activeSelf = true;
    // The object's own flag combined with the parent's cached one. It starts true, so for a new
    // object only an inactive result counts as a change.
    bool m_activeInHierarchy = true;
    // Once set, attach refuses new components even if the object still reads as alive.
    bool m_destroying = false;
    std::size_t m_index = 0; // slot in the engine's object list
    Scene* m_scene = nullptr;
    Transform m_transform;
    // Declared last, so it is destroyed first and component destructors still find the transform
    // intact.
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
