/*
 * Holds the fixed tables of leaderboard and achievement ids and gives access to them by enum value
 * or by row number. The game looks up single entries through leaderboard and row, while a local
 * games service can be set up from the two list methods, so both work from the same ids and goals.
 * The tables are compile-time constants, so the views and references handed out stay valid for the
 * whole run.
 */
#include "services/GPGSIds.h"

#include <stdexcept>

namespace {

// The order must follow the Leaderboard enum, whose value is the index: craftItems is 3 and so
// picks the crafted board.
constexpr std::array<std::string_view, 6> kLeaderboards = {
    "tessarine.leaderboard.deaths",  "tessarine.leaderboard.kills",   "tessarine.leaderboard.builds",
    "tessarine.leaderboard.crafted", "tessarine.leaderboard.minutes", "tessarine.leaderboard.days",
};

// Rows 17 and 28 share their name but are two achievements of the account.
constexpr std::array<GPGSIds::Achievement, GPGSIds::kAchievementRows> kAchievements = {{
    {"tessarine.achievement.01", "achievement_pioneer", 0},
    {"tessarine.achievement.02", "achievement_welcome_back", 0},
    {"tessarine.achievement.03", "achievement_for_taming", 0},
    {"tessarine.achievement.04", "achievement_vip_player", 0},
    {"tessarine.achievement.05", "achievement_deadly_handsome", 0},
    {"tessarine.achievement.06", "achievement_skin_of_stone", 0},
    {"tessarine.achievement.07", "achievement_i_will_bring_peace_for_you", 0},
    {"tessarine.achievement.08", "achievement_forester", 0},
    {"tessarine.achievement.09", "achievement_mason", 0},
    {"tessarine.achievement.10", "achievement_architect", 0},
    {"tessarine.achievement.11", "achievement_im_not_a_coward_but_im_scared_of_dinosaurs", 0},
    {"tessarine.achievement.12", "achievement_young_hunter", 25},
    {"tessarine.achievement.13", "achievement_cutthroat", 50},
    {"tessarine.achievement.14", "achievement_the_beginning_of_the_path", 5},
    {"tessarine.achievement.15", "achievement_fighter", 50},
    {"tessarine.achievement.16", "achievement_survivor_80_level", 80},
    {"tessarine.achievement.17", "achievement_collector", 5},
    {"tessarine.achievement.18", "achievement_dinosaurs_like_me", 15},
    {"tessarine.achievement.19", "achievement_shooter", 100},
    {"tessarine.achievement.20", "achievement_crystal_collector", 5},
    {"tessarine.achievement.21", "achievement_crystal_collector__level_2", 15},
    {"tessarine.achievement.22", "achievement_crystal_collector__level_3", 30},
    {"tessarine.achievement.23", "achievement_crystal_collector__level_4", 50},
    {"tessarine.achievement.24", "achievement_lock_stock_and_two_pterodactyls", 2},
    {"tessarine.achievement.25", "achievement_rage_has_won", 10},
    {"tessarine.achievement.26", "achievement_i_need_your_fur", 10},
    {"tessarine.achievement.27", "achievement_restrain_inner_fire", 3},
    {"tessarine.achievement.28", "achievement_collector", 60},
    {"tessarine.achievement.29", "achievement_master_of_potionmaking", 80},
}};

} // namespace

// at() throws std::out_of_range for a value cast from outside the enum.
std::string_view GPGSIds::leaderboard(Leaderboard board) {
    return kLeaderboards.at(std::size_t(board));
}

// Rows count from 1 and the array from 0: row 12 reads index 11, young hunter with goal 25. Row 0
// or 30 throws, so a wrong row number never reads past the table.
const GPGSIds::Achievement& GPGSIds::row(int row) {
    if (row < 1 || row > kAchievementRows) throw std::out_of_range("achievement row");
    return kAchievements[std::size_t(row - 1)];
}

std::vector<std::string> GPGSIds::leaderboardIds() {
    return {kLeaderboards.begin(), kLeaderboards.end()};
}

// The goals are passed on unchanged, 0 for a one-shot achievement, and the order is that of the
// rows.
std::vector<engine::AchievementDefinition> GPGSIds::achievementDefinitions() {
    std::vector<engine::AchievementDefinition> out;
    for (const Achievement& a : kAchievements)
        out.push_back({std::string(a.id), a.goal});
    return out;
}
