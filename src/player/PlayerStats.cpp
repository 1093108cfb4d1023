/*
 * Computes the player's stats in layers: defaults, then equipped items, then active buffs.
 * CalculateStats with set rebuilds itemsStats through those layers, while HP, food and oxygen live
 * apart in playerStats and survive the rebuild. A change in the list of buffs made by AddBuff,
 * RemoveBuff or UpdateBuffTimers ends in RecalculateVars, which asks MyPlayer for the update
 * because the equipped items are not kept here. Reads go through GetStatValue, which fills in for
 * entries that are missing.
 */
#include "player/PlayerStats.h"

#include "player/MyPlayer.h"

#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "core/DefaultCollection.h"
#include "core/MyDebug.h"
#include "core/ParseObjects.h"

#include <cmath>

namespace {

const DefaultCollection& defaults() {
    // Stands in while no table is registered. The table is looked up on every call, so one
    // registered later is picked up.
    static const DefaultCollection none;
    auto table = ParseObjects::instance().defaultValue();
    // The registry keeps the table for the rest of the run, so the reference stays valid.
    return table ? *table : none;
}

bool isStored(StatEnum s) {
    return s == StatEnum::HP || s == StatEnum::FOOD || s == StatEnum::OXYGEN;
}

// Meant for the three stored stats; whatever is not HP or food is answered with the oxygen
// maximum.
StatEnum maxOf(StatEnum s) {
    switch (s) {
    case StatEnum::HP:
        return StatEnum::MAX_HP;
    case StatEnum::FOOD:
        return StatEnum::MAX_FOOD;
    default:
        return StatEnum::MAX_OXYGEN;
    }
}

// The stats that buffs can reach: ModAllBuffed walks this list, so a new stat has to be added here
// before a buff changes it.
constexpr StatEnum kAllStats[] = {
    StatEnum::HP,     StatEnum::FOOD,         StatEnum::MAX_HP,       StatEnum::MAX_FOOD,
    StatEnum::ATTACK, StatEnum::ATTACK_SPEED, StatEnum::ATTACK_RANGE, StatEnum::DEFENSE,
    StatEnum::OXYGEN, StatEnum::MAX_OXYGEN,   StatEnum::SPEED_RUN,    StatEnum::RESOURCE_COLLECT_SPEED,
    StatEnum::REGEN};

} // namespace

float PlayerStats::GetStatValue(StatEnum stat) const {
    if (isStored(stat)) {
        auto it = playerStats.find(stat);
        // The maximum is not itself a stored stat, so this call goes one level deep and ends.
        return it != playerStats.end() ? it->second : GetStatValue(maxOf(stat));
    }
    switch (stat) {
    case StatEnum::ATTACK:
    case StatEnum::REGEN: {
        // These two fall back to 0 rather than to the default table.
        auto it = itemsStats.find(stat);
        return it != itemsStats.end() ? it->second : 0.f;
    }
    case StatEnum::MAX_HP:
    case StatEnum::MAX_FOOD:
    case StatEnum::ATTACK_SPEED:
    case StatEnum::ATTACK_RANGE:
    case StatEnum::DEFENSE:
    case StatEnum::MAX_OXYGEN:
    case StatEnum::SPEED_RUN:
    case StatEnum::RESOURCE_COLLECT_SPEED: {
        auto it = itemsStats.find(stat);
        return it != itemsStats.end() ? it->second : GetDefaultValue(stat);
    }
    default:
        return 0;
    }
}

void PlayerStats::SetStatValue(StatEnum stat, float value) {
    if (!isStored(stat)) {
        itemsStats[stat] = value;
        return;
    }
    playerStats[stat] = value;
    // The cap works at the time of writing: with a maximum of 100, setting HP to 120 stores 100.
    // Lowering the maximum later leaves the stored value alone until it is next set. There is no
    // lower bound here.
    const float max = GetStatValue(maxOf(stat));
    if (playerStats[stat] > max) playerStats[stat] = max;
}

float PlayerStats::GetDefaultValue(StatEnum stat) {
    const DefaultCollection& d = defaults();
    switch (stat) {
    case StatEnum::MAX_HP:
        return d.DEFAULT_HP;
    case StatEnum::MAX_FOOD:
        return d.DEFAULT_FOOD;
    case StatEnum::ATTACK_SPEED:
        return d.DEFAULT_ATTACK_SPEED;
    case StatEnum::ATTACK_RANGE:
        return d.DEFAULT_ATTACK_RANGE;
    case StatEnum::DEFENSE:
        return d.DEFAULT_DEFENSE;
    case StatEnum::MAX_OXYGEN:
        return d.DEFAULT_OXYGEN;
    case StatEnum::SPEED_RUN:
        return 1;
    case StatEnum::RESOURCE_COLLECT_SPEED:
        return d.RESOURCE_COLLECT_SPEED;
    default:
        return 0;
    }
}

void PlayerStats::SetDefault() {
    const DefaultCollection& d = defaults();
    // Clearing first keeps buffs from being applied again on top of values that already contain
    // them. SPEED_RUN and RESOURCE_COLLECT_SPEED are not written below; GetStatValue reads their
    // defaults while they are missing.
    itemsStats.clear();
    SetStatValue(StatEnum::MAX_HP, d.DEFAULT_HP);
    SetStatValue(StatEnum::MAX_FOOD, d.DEFAULT_FOOD);
    SetStatValue(StatEnum::MAX_OXYGEN, d.DEFAULT_OXYGEN);
    SetStatValue(StatEnum::ATTACK, 0);
    SetStatValue(StatEnum::REGEN, 0);
    SetStatValue(StatEnum::ATTACK_SPEED, d.DEFAULT_ATTACK_SPEED);
    SetStatValue(StatEnum::ATTACK_RANGE, d.DEFAULT_ATTACK_RANGE);
    SetStatValue(StatEnum::DEFENSE, d.DEFAULT_DEFENSE);
}

void PlayerStats::AddValueInDict(StatDict& dict, StatEnum key, float value) {
    float& entry = dict[key];
    // The order of calls matters: an entry of 10 given 0.5 and then 20 ends at 25, but given 20
    // and then 0.5 it ends at 15.
    if (std::fabs(value) <= 1)
        entry *= value;
    else
        entry += value;
}

StatDict PlayerStats::CalculateStatsFromItem(const std::vector<PlayerItemsTemplate*>& equipped,
                                             const PlayerItemsTemplate& item) {
    StatDict d;
    if (!item.itemInfo) return d;
    const ItemTemplate& t = *item.itemInfo;
    // The item's own stats go in before the modifiers, so that a multiplying modifier has a value
    // to scale: 10 with a modifier of 0.5 gives 5.
    for (const ItemStat& s : t.stats)
        AddValueInDict(d, s.name, s.value);
    for (const PlayerItemsTemplate* other : equipped) {
        if (!other || !other->itemInfo) continue;
        // A modifier that matches both the type and the name is still applied once. If the item is
        // itself among the equipped ones, its modifiers count for it too.
        for (const ItemStatModify& m : other->itemInfo->stats_modify)
            if (m.CanModifyType(t.type) || m.CanModifyItem(t.itemName)) AddValueInDict(d, m.name, m.value);
    }
    return d;
}

float PlayerStats::GetStatFromItem(const std::vector<PlayerItemsTemplate*>& equipped,
                                   const PlayerItemsTemplate& item, StatEnum stat) {
    const StatDict d = CalculateStatsFromItem(equipped, item);
    auto it = d.find(stat);
    return it != d.end() ? it->second : 0.f;
}

StatDict PlayerStats::CalculateStats(const std::vector<PlayerItemsTemplate*>& equipped, bool set) {
    StatDict total;
    for (const PlayerItemsTemplate* stack : equipped) {
        if (!stack) continue;
        for (const auto& [stat, value] : CalculateStatsFromItem(equipped, *stack))
            AddValueInDict(total, stat, value);
    }
    // Without set the object stays untouched, and the caller just gets the items' contributions.
    if (!set) return total;
    // The order is fixed: defaults, items, buffs, then the check on attack. With a default MAX_HP
    // of 100, an item total of 20 and a buff of times 1.5, the result is 180, since the buff
    // scales the items' share as well.
    SetDefault();
    for (const auto& [stat, value] : total)
        SetStatValue(stat, GetStatValue(stat) + value);
    ModAllBuffed(itemsStats);
    // Attack starts from 0, so bare hands or a strong debuff can leave it below 1; the default
    // attack then replaces it. A value of 0.9 truncates to 0 and is replaced, while 1.5 stays.
    if (std::trunc(GetStatValue(StatEnum::ATTACK)) < 1)
        SetStatValue(StatEnum::ATTACK, defaults().DEFAULT_ATTACK);
    return total;
}

void PlayerStats::buffFactors(StatEnum stat, float& product, float& sum) const {
    // With no matching buff the factors stay 1 and 0 and change nothing. Products and sums are
    // gathered separately, so the order of the buffs has no effect: times 2 and plus 5 turn 10
    // into 25 either way.
    product = 1;
    sum = 0;
    for (const auto& buff : buffList)
        for (const StatMod& m : buff->stats) {
            if (m.stat != stat) continue;
            if (m.isMult)
                product *= m.value;
            else
                sum += m.value;
        }
}

float PlayerStats::ModBuffedValue(StatEnum stat, float value) const {
    float p, s;
    buffFactors(stat, p, s);
    return p * value + s;
}

float PlayerStats::GetBuffedValue(StatEnum stat) const {
    float p, s;
    buffFactors(stat, p, s);
    return p * GetDefaultValue(stat) + s;
}

void PlayerStats::ModAllBuffed(StatDict& dict) const {
    // Walking the fixed list rather than the dictionary lets the loop insert entries as it goes.
    for (StatEnum stat : kAllStats) {
        auto it = dict.find(stat);
        if (it != dict.end()) {
            it->second = ModBuffedValue(stat, it->second);
        } else {
            const float v = GetBuffedValue(stat);
            // A missing stat gets an entry only if a buff moves it off its default; otherwise
            // GetStatValue finds the default by itself.
            if (v != GetDefaultValue(stat)) dict[stat] = v;
        }
    }
}

void PlayerStats::AddBuff(const std::shared_ptr<StatEffect>& effect) {
    if (!effect) return;
    for (const auto& b : buffList)
        if (b->name == effect->name) {
            // A buff of the same name is renewed, not stacked. Its factors are already counted, so
            // the stats need no new computation.
            b->timeLeft = effect->maxTime;
            MyDebug::Log("Added effect '" + effect->name + "', time " + std::to_string(b->timeLeft));
            return;
        }
    effect->timeLeft = effect->maxTime;
    buffList.push_back(effect);
    MyDebug::Log("Added effect '" + effect->name + "', time " + std::to_string(effect->timeLeft));
    RecalculateVars();
}

void PlayerStats::RemoveBuff(const StatEffect& effect) {
    for (auto it = buffList.begin(); it != buffList.end(); ++it)
        if ((*it)->name == effect.name) {
            // The log comes before the erase, because the effect passed in may be the very object
            // the list holds.
            MyDebug::Log("Remove effect '" + effect.name + "', time " + std::to_string(effect.timeLeft));
            buffList.erase(it);
            RecalculateVars();
            return;
        }
}

void PlayerStats::UpdateBuffTimers() {
    bool removed = false;
    // Going from the back, an erase shifts just the entries already visited, so none is skipped. A
    // buff with 1 left drops to 0 and leaves in this pass.
    for (std::size_t i = buffList.size(); i-- > 0;) {
        if (--buffList[i]->timeLeft <= 0) {
            MyDebug::Log("Effect off");
            buffList.erase(buffList.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (removed) RecalculateVars();
}

void PlayerStats::LoadBuffs(const std::optional<std::vector<StatEffectSave>>& saved) {
    if (!saved) return;
    for (const StatEffectSave& s : *saved) {
        // A record that yields no live effect is skipped. Loaded buffs keep the time they come
        // with, and the derived stats do not include them until the next CalculateStats with set.
        auto live = s.ToLive();
        if (!live) continue;
        bool already = false;
        for (const auto& b : buffList)
            already = already || b == live;
        // A buff is active at most once, even when a save names it twice.
        if (already) continue;
        buffList.push_back(live);
        MyDebug::Log("Loaded effect '" + live->name + "', time " + std::to_string(live->timeLeft));
    }
}

std::vector<StatEffectSave> PlayerStats::GetBuffsForSave() const {
    std::vector<StatEffectSave> out;
    for (const auto& b : buffList)
        out.push_back(b->ToSave());
    return out;
}

void PlayerStats::RecalculateVars() {
    MyPlayer::instance().UpdateStats(false);
}

std::string PlayerStats::ToString() const {
    std::string s = "Player stats /n";
    auto line = [&](StatEnum k, float v) { s += std::string(enumName(k)) + " " + std::to_string(v) + " /n"; };
    for (const auto& [k, v] : itemsStats)
        line(k, v);
    for (const auto& [k, v] : playerStats)
        line(k, v);
    return s;
}

// The derived stats are left out, since they can be rebuilt from the items and the buffs.
SavePlayerStats PlayerStats::ForSave() const {
    SavePlayerStats s;
    s.playerStats = playerStats;
    s.effects = GetBuffsForSave();
    return s;
}
