#pragma once

#include "player/StatEffect.h"
#include "base/SavePlayerStats.h"
#include "base/StatEffectSave.h"

#include "base/StatEnum.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlayerItemsTemplate;

using StatDict = std::map<StatEnum, float>;

/// The player's stats: three stored ones that change in play (HP, food, oxygen; a missing entry
/// means full) and derived ones recomputed from the default table, the equipped items and the
/// active buffs.
class PlayerStats {
public:
    StatDict itemsStats;  ///< derived stats as last computed
    StatDict playerStats; ///< stored stats; saved as they are
    std::vector<std::shared_ptr<StatEffect>> buffList;

    float GetStatValue(StatEnum stat) const;
    /// Stored stats go to playerStats and are lowered to their current maximum; others to itemsStats.
    void SetStatValue(StatEnum stat, float value);
    static float GetDefaultValue(StatEnum stat);
    void SetDefault();

    /// The summed contributions of the stacks; with `set` also rebuilds the derived stats.
    StatDict CalculateStats(const std::vector<PlayerItemsTemplate*>& equipped, bool set);
    static StatDict CalculateStatsFromItem(const std::vector<PlayerItemsTemplate*>& equipped,
                                           const PlayerItemsTemplate& item);
    static float GetStatFromItem(const std::vector<PlayerItemsTemplate*>& equipped,
                                 const PlayerItemsTemplate& item, StatEnum stat);
    /// A value of magnitude at most 1 multiplies the entry (a missing entry starts at 0), any
    /// other value is added to it.
    static void AddValueInDict(StatDict& dict, StatEnum key, float value);

    void ModAllBuffed(StatDict& dict) const;
    float GetBuffedValue(StatEnum stat) const;
    float ModBuffedValue(StatEnum stat, float value) const;

    void AddBuff(const std::shared_ptr<StatEffect>& effect);
    void RemoveBuff(const StatEffect& effect);
    /// One second of buff time; expired buffs leave and the stats are recomputed once.
    void UpdateBuffTimers();
    void LoadBuffs(const std::optional<std::vector<StatEffectSave>>& saved);
    std::vector<StatEffectSave> GetBuffsForSave() const;
    /// The stored stats and one record per active buff, in buff order.
    SavePlayerStats ForSave() const;
    void RecalculateVars();

    std::string ToString() const;

private:
    void buffFactors(StatEnum stat, float& product, float& sum) const;
};
