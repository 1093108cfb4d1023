#include "hud/SceneController.h"

#include "flow/PanelController.h"
#include "flow/PanelSavePosition.h"
#include "flow/SceneOption.h"
#include "world/SceneIsland.h"

engine::Ref<SceneController> SceneController::s_instance;

void SceneController::Awake() {
    s_instance = this;
    if (PanelController* controls = panelController.get()) controls->Init();
    if (PanelSavePosition* bed = panelSavePosition.get()) {
        if (!bed->saveManager)
            if (SceneIsland* island = SceneIsland::instance()) bed->saveManager = island->saveManager;
        bed->Init();
    }
}

void SceneController::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void SceneController::OpenGameMenu() {
    if (SceneOption* o = SceneOption::instance()) o->OpenGameMenu();
}
