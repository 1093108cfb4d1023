/*
 * Fills the save record from the live stats and buffs.
 */
#include "player/SavePlayerStats.h"

#include "player/PlayerStats.h"

SavePlayerStats::SavePlayerStats(const PlayerStats& stats)
    : playerStats(stats.playerStats), effects(stats.GetBuffsForSave()) {}
