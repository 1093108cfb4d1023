/*
 * Counts what happens in one game and passes the counts on to the games service and, for play
 * time, to analytics. The Add methods first raise the game's own count, then bring the service's
 * counter or achievement up to date from it. Counts stop at the integer maximum instead of
 * wrapping.
 */
#include "base/PlayerStatistic.h"

#include "services/GamesServiceProgress.h"

#include "services/Analytics.h"

#include <algorithm>
#include <limits>

namespace {

using Counter = GamesServiceProgress::Counter;

// The service counter follows the best game and otherwise counts across games.
void total(int game, Counter counter) {
    auto& gs = GamesServiceProgress::Current();
    const int service = gs.get(counter);
    // With 5 in this game and 3 at the service, the service gets 5; with 3 here and 10 there, it
    // gets 11.
    if (service < game)
        gs.set(counter, game);
    else if (service < std::numeric_limits<int>::max())
        gs.set(counter, service + 1);
}

int bump(std::int32_t& v) {
    if (v < std::numeric_limits<std::int32_t>::max()) ++v;
    return v;
}

} // namespace

void PlayerStatistic::AddTime(std::int64_t delta) {
    const std::int64_t old = time;
    time = old + delta;
    auto& gs = GamesServiceProgress::Current();
    const std::int64_t played = gs.TimeM();
    // Dividing by 60 drops the remainder: from 110, a delta of 15 gives 125, so the quotient goes
    // from 1 to 2 and one event is logged with 2. The service value is raised, never lowered.
    const std::int64_t m = time / 60 - played;
    if (m > 0) gs.TimeM(played + m);
    if (time / 60 > old / 60) Analytics::Current().LogEvent("Time", "Played", static_cast<int>(time / 60));
}

void PlayerStatistic::AddDay() {
    bump(daysCount);
    auto& gs = GamesServiceProgress::Current();
    if (gs.get(Counter::Day) < daysCount) gs.set(Counter::Day, daysCount);
}

void PlayerStatistic::AddDeads() {
    // The damage sum covers one life, so a death starts it again.
    GetDamage = 0;
    total(bump(Deads), Counter::Deads);
}

void PlayerStatistic::AddKills(int type) {
    total(bump(Kills), Counter::Kills);
    GamesServiceProgress::Current().UpdateAchivmentKillsTypeCount(type, bump(KillsDict[type]));
}

void PlayerStatistic::AddResources(int type) {
    GamesServiceProgress::Current().UpdateAchivmentResourcesTypeCount(type, bump(ResourcesDict[type]));
}

void PlayerStatistic::AddBuilds() {
    total(bump(Builds), Counter::Builds);
}

void PlayerStatistic::AddShoot() {
    total(bump(ShootCount), Counter::ShootCount);
}

void PlayerStatistic::AddCraftItem(const std::string&, int count) {
    // The sum is taken in 64 bits, so it can be capped before it is narrowed.
    const std::int64_t sum = static_cast<std::int64_t>(CraftItem) + count;
    CraftItem =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    auto& gs = GamesServiceProgress::Current();
    const int service = gs.get(Counter::CraftItem);
    if (service < CraftItem)
        gs.set(Counter::CraftItem, CraftItem);
    else
        gs.set(Counter::CraftItem,
               static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(service) + count,
                                                       std::numeric_limits<int>::max())));
}

void PlayerStatistic::AddCreateDict(const std::string& name, int) {
    if (name.empty()) return;
    bump(CreateDict[name]);
    GamesServiceProgress::Current().UpdateAchivmentCreateItem(CreateDict);
}

void PlayerStatistic::AddDamage(float dmg) {
    GetDamage += dmg;
    if (GetDamage >= DamageAchievement) GamesServiceProgress::Current().UpdateAchivmentGetDamage();
}

std::string PlayerStatistic::ToString() const {
    return "Time: " + std::to_string(time) + ", Res: " + std::to_string(ResourcesDict.size()) +
           ", Craft: " + std::to_string(CreateDict.size());
}
