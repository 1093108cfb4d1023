#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// Switches an element off when it shows and on when it does not (for a control's handler).
class DisableUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> TurnOff;

    /// An element hidden only by an inactive parent is switched on.
    void SwitchState();
};
