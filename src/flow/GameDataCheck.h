#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Assets;
}

/// The start-up check of the shipped data the game cannot run without: each required table and
/// interface layout is read as the game will read it, so a file that is missing or does not
/// parse stops the game at its first screen instead of leaving it without items or a menu.
class GameDataCheck {
public:
    struct Required {
        std::string path;                                 ///< asset path, no extension
        std::function<bool(std::string_view text)> reads; ///< true when the text is usable
    };
    /// What the check reads first, in order; every other layout under the assets' ui/ follows.
    static const std::vector<Required>& RequiredData();
    /// The asset paths of the layouts under the assets' ui/ folder, sorted.
    static std::vector<std::string> ShippedLayouts(const engine::Assets& assets);

    /// The on-screen line for the first required asset that is missing or does not read
    /// ("Game data is missing: data/items", "Game data is damaged: ui/UI_Menu"); none when all read.
    static std::optional<std::string> FirstProblem(engine::Assets& assets);
};
