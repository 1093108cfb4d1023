#pragma once

#include <string>

/// The low-detail ("pixel") graphics mode switch. In low mode every additive scene an island
/// loads is the "_low" variant, and the current slot is kept under its own key.
class QualityManager {
public:
    /// Off at start; the main menu's normal-mode choice clears it.
    static inline bool isLow = false;

    /// "_low" in low mode, else empty.
    static std::string prefixScene() { return isLow ? "_low" : std::string(); }
};
