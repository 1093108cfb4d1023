#pragma once

#include "engine/services/LocalGamesService.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The games-service account of this game: its six leaderboards and 29 achievements. The ids
/// are the account's; the names are the game's own and appear only in log lines.
class GPGSIds {
public:
    enum class Leaderboard : int { deaths = 0, kills, builds, craftItems, minutes, days };

    struct Achievement {
        std::string_view id;
        std::string_view name;
        int goal = 0; ///< steps to reach; 0 for a one-shot achievement
    };

    static constexpr int kAchievementRows = 29;

    static std::string_view leaderboard(Leaderboard board);
    /// Row 1..29 of the catalogue.
    static const Achievement& row(int row);

    /// The account as a local games service defines it.
    static std::vector<std::string> leaderboardIds();
    static std::vector<engine::AchievementDefinition> achievementDefinitions();
};
