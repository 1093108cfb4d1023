#pragma once

#include "engine/objects/Component.h"

/// The root of the in-game controls.
class PanelController : public engine::Component {
public:
    void Show();
    void Hide();
};
