#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class PanelController;
class PanelInventoryFast;
class PanelSavePosition;

/// The root of the island's HUD scene: the in-game controls (the game-menu button, the quick-slot
/// bar and, in debug builds, the admin control), the item feed and the bed save point dialog,
/// which it connects to the island's save manager.
class SceneController : public engine::Component {
public:
    static SceneController* instance() { return s_instance.get(); }

    engine::Ref<PanelController> panelController;
    engine::Ref<PanelInventoryFast> panelInventoryFast;
    engine::Ref<PanelSavePosition> panelSavePosition;

    /// The game-menu button.
    void OpenGameMenu();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneController> s_instance;
};
