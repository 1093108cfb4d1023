/*
 * Fills the container when the component wakes, then hands it to the Injectable components of the
 * object tree.
 */
#include "engine/inject/SceneContext.h"

#include "engine/objects/GameObject.h"
#include "engine/scenes/Scene.h"

namespace engine {

void SceneContext::injectInto(GameObject& root) {
    for (Injectable* i : root.getComponentsInChildren<Injectable>(true))
        i->inject(m_container);
}

void SceneContext::Awake() {
    // All installers run before the first injection, so a component can ask for a binding
    // whichever installer made it.
    for (auto& installer : m_installers)
        installer->installBindings(m_container);
    if (Scene* scene = gameObject().scene()) {
        // A copy: injection may create objects at the scene's root.
        const std::vector<GameObject*> roots = scene->rootObjects();
        for (GameObject* r : roots)
            injectInto(*r);
    } else {
        injectInto(transform().root()->gameObject());
    }
}

} // namespace engine
