#pragma once

#include "engine/objects/Component.h"

/// The HUD's quick-slot bar as the save manager reaches it. It lives in the HUD scene, which
/// comes and goes with the island, so it is looked up each time it is needed.
class QuickSlotBar : public engine::Component {
public:
    /// Reads the player's quick slots again, after a load or a new game.
    virtual void Load() = 0;
};
