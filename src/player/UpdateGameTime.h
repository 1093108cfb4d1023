#pragma once

#include "engine/objects/Component.h"

#include <cstdint>

/// The play clock's ticker in the island scene: every second of game time it adds one second
/// to the hub's statistic. Paused play (time scale 0) does not count.
class UpdateGameTime : public engine::Component {
public:
    static constexpr std::int64_t TIME = 1;

    void Update() override;

private:
    // Whole seconds are counted and the rest carried, so the clock does not drift with the frame rate.
    double m_elapsed = 0;
};
