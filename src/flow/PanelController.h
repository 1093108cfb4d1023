#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The root of the in-game controls.
class PanelController : public engine::Component {
public:
    /// Opens the admin panel; it exists in debug builds only.
    engine::Ref<engine::GameObject> adminButton;

    void Show();
    void Hide();
    /// Called by the HUD root when it is created: outside debug builds the admin control goes.
    void Init();
    /// The admin control: the panel held by the shared overlays, with the island's fixed points.
    void AdminClick();
};
