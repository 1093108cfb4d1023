#pragma once

#include "engine/objects/Component.h"

/// Counts the player's buffs down once a second of game time, so they stand still while the
/// game is paused.
class BuffCountdown : public engine::Component {
public:
    void Start() override;
};
