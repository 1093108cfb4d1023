#include "hud/SceneOption.h"

#include "base/MApplication.h"
#include "hud/PanelOption.h"

#include "engine/objects/GameObject.h"

engine::Ref<SceneOption> SceneOption::s_instance;

void SceneOption::Awake() {
    s_instance = this;
    if (engine::GameObject* o = panelOption.get()) {
        o->setActive(false);
        // The menu is reachable, its pages put in, before it first opens.
        if (PanelOption* menu = o->getComponent<PanelOption>()) menu->Init();
    }
    if (PanelSettings* s = panelSettings.get()) s->Init();
}

void SceneOption::ShowGameMenu(bool shown) {
    engine::GameObject* o = panelOption.get();
    if (!o) return;
    // The tabbed menu opens on its settings page and closes the normal way.
    if (PanelOption* menu = o->getComponent<PanelOption>()) {
        if (shown)
            menu->ShowGroup(int(OptionTabs::Settings));
        else
            menu->Hide();
        return;
    }
    if (o->activeSelf() == shown) return;
    o->setActive(shown);
    MApplication::pause(shown);
}

void SceneOption::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}
