#pragma once

#include "engine/templates/Templates.h"

#include <optional>
#include <string>
#include <string_view>

/// The low-detail ("pixel") graphics mode switch. In low mode every additive scene an island
/// loads is the "_low" variant, and the current slot is kept under its own key.
class QualityManager {
public:
    /// Off at start; the main menu's normal-mode choice clears it.
    static inline bool isLow = false;

    /// "_low" in low mode, else empty.
    static std::string prefixScene() { return isLow ? "_low" : std::string(); }

    /// The template to make for a path: in low mode its "-Faceted" variant when there is one,
    /// else the path itself; none when neither exists.
    static std::optional<std::string> GetObject(const engine::Templates& templates, std::string_view path) {
        if (isLow) {
            std::string low = std::string(path) + "-Faceted";
            if (templates.has(low)) return low;
        }
        if (templates.has(path)) return std::string(path);
        return std::nullopt;
    }
};
