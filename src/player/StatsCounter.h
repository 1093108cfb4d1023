#pragma once

#include "engine/objects/Component.h"

/// The player's needs, once a second of game time: food drains (faster while moving once the
/// energy tutorial is over), an empty stomach costs HP, regeneration heals, and under water the
/// oxygen drains and then drowning costs HP. All changes go through the hub's Add operations.
class StatsCounter : public engine::Component {
public:
    static constexpr float WAIT_TIME = 1.0f;
    float FoodPerSec = -0.33f;
    float HungryPerSec = -1;
    float OxygenPerSec = -1;
    float OxygenHungryPerSec = -30;

    /// One tick, with the character's moving and under-water flags.
    void Tick(bool moving, bool underWater) const;

    void Start() override;

private:
    void tickNow() const;
};
