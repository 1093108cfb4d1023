/*
 * Publishes the options root, starts with the menu hidden and its settings panel initialised, and
 * ties pausing to showing the menu.
 */
#include "flow/SceneOption.h"

#include "flow/MApplication.h"

#include "engine/objects/GameObject.h"

engine::Ref<SceneOption> SceneOption::s_instance;

void SceneOption::Awake() {
    s_instance = this;
    if (engine::GameObject* o = panelOption.get()) o->setActive(false);
    if (PanelSettings* s = panelSettings.get()) s->Init();
}

void SceneOption::ShowGameMenu(bool shown) {
    engine::GameObject* o = panelOption.get();
    // Only a real change gets through: asking to show a menu that is already active returns before
    // pause is called again.
    if (!o || o->activeSelf() == shown) return;
    o->setActive(shown);
    MApplication::pause(shown);
}

void SceneOption::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}
