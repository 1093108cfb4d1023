/*
 * Converts the play statistic between its live and saved forms. Plain counters go through one
 * shared template in both directions, while the dictionaries are handled apart because only the
 * saved form can hold null ones.
 */
#include "base/SavePlayerStatistic.h"

namespace {

// Both forms have the same members; one list copies either way.
template <class A, class B> void copyCounters(const A& a, B& b) {
    // A counter missing from this list is lost in both directions without a compile error, so a
    // new one must be added here as well as to both classes.
    b.time = a.time;
    b.daysCount = a.daysCount;
    b.Deads = a.Deads;
    b.Kills = a.Kills;
    b.Builds = a.Builds;
    b.CraftItem = a.CraftItem;
    b.GetDamage = a.GetDamage;
    b.ShootCount = a.ShootCount;
    b.resurrectGoldUsed = a.resurrectGoldUsed;
    b.resurrectADSUsed = a.resurrectADSUsed;
    b.resurrectTime = a.resurrectTime;
    b.parachuteChestUseTime = a.parachuteChestUseTime;
    b.slidersAddHPTime = a.slidersAddHPTime;
    b.slidersAddFoodTime = a.slidersAddFoodTime;
    b.slidersAddPetHPTime = a.slidersAddPetHPTime;
}

} // namespace

SavePlayerStatistic::SavePlayerStatistic(const PlayerStatistic& s) {
    copyCounters(s, *this);
    // Assigning a plain map engages the optional, so a record built from a live statistic never
    // has a null dictionary, only possibly empty ones.
    KillsDict = s.KillsDict;
    CreateDict = s.CreateDict;
    ResourcesDict = s.ResourcesDict;
}

PlayerStatistic SavePlayerStatistic::GetStatistic() const {
    PlayerStatistic s;
    copyCounters(*this, s);
    // A null dictionary must not be dereferenced; skipping it leaves the map that the new live
    // statistic started with.
    if (KillsDict) s.KillsDict = *KillsDict;
    if (CreateDict) s.CreateDict = *CreateDict;
    if (ResourcesDict) s.ResourcesDict = *ResourcesDict;
    return s;
}
