#pragma once

#include "engine/objects/Component.h"

/// The sky's own date and time, which the sky's drawing and the weather read. Until the island
/// has its sky drawing, this is the whole of the sky object.
class SkyDome : public engine::Component {
public:
    struct DateTime {
        int Year = 2000;
        int Month = 1;   ///< 1..12
        int Day = 1;     ///< 1..days of the month
        float Hour = 12; ///< [0, 24)
    };
    DateTime Cycle;
};
