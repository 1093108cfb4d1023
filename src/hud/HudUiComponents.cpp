#include "hud/HudUiComponents.h"

#include "hud/SceneController.h"

#include "flow/PanelController.h"
#include "flow/PanelSavePosition.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;

void RegisterHudUiComponents() {
    engine::UiLayout::registerComponent("SceneController", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<SceneController>();
        linkRef(c, s, "panelController", &SceneController::panelController);
        linkRef(c, s, "panelSavePosition", &SceneController::panelSavePosition);
        linkButton(c, s, "menuButton", &SceneController::OpenGameMenu);
    });
}
