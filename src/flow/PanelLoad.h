#pragma once

#include "flow/PanelMenuSlot.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

/// The load window: one widget per save slot.
class PanelLoad : public engine::Component {
public:
    std::vector<engine::Ref<PanelMenuSlot>> slots;

    void Show();
    /// Closes the window; every slot drops the record it read.
    void Hide();
};
