#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class PanelSavePosition;

/// The root of the island's HUD scene. For now the HUD holds only the game-menu button and the
/// bed save point dialog, which it connects to the island's save manager.
class SceneController : public engine::Component {
public:
    static SceneController* instance() { return s_instance.get(); }

    engine::Ref<PanelSavePosition> panelSavePosition;

    /// The game-menu button.
    void OpenGameMenu();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneController> s_instance;
};
