#include "player/PlayerStatistic.h"

#include "player/GamesServiceProgress.h"

#include "services/Analytics.h"

#include <algorithm>
#include <limits>

namespace {

// The service counter follows the best game and otherwise counts across games.
void total(int game, int& service) {
    if (service < game)
        service = game;
    else if (service < std::numeric_limits<int>::max())
        ++service;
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
    const std::int64_t m = time / 60 - gs.TimeM;
    if (m > 0 && m <= std::numeric_limits<int>::max() - gs.TimeM) gs.TimeM += static_cast<int>(m);
    if (time / 60 > old / 60) Analytics::Current().LogEvent("Time", "Played", static_cast<int>(time / 60));
}

void PlayerStatistic::AddDay() {
    bump(daysCount);
    auto& gs = GamesServiceProgress::Current();
    if (gs.Day < daysCount) gs.Day = daysCount;
}

void PlayerStatistic::AddDeads() {
    GetDamage = 0;
    total(bump(Deads), GamesServiceProgress::Current().Deads);
}

void PlayerStatistic::AddKills(int type) {
    total(bump(Kills), GamesServiceProgress::Current().Kills);
    GamesServiceProgress::Current().UpdateAchivmentKillsTypeCount(type, bump(KillsDict[type]));
}

void PlayerStatistic::AddResources(int type) {
    GamesServiceProgress::Current().UpdateAchivmentResourcesTypeCount(type, bump(ResourcesDict[type]));
}

void PlayerStatistic::AddBuilds() {
    total(bump(Builds), GamesServiceProgress::Current().Builds);
}

void PlayerStatistic::AddShoot() {
    total(bump(ShootCount), GamesServiceProgress::Current().ShootCount);
}

void PlayerStatistic::AddCraftItem(const std::string&, int count) {
    const std::int64_t sum = static_cast<std::int64_t>(CraftItem) + count;
    CraftItem =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    auto& gs = GamesServiceProgress::Current();
    if (gs.CraftItem < CraftItem)
        gs.CraftItem = CraftItem;
    else
        gs.CraftItem = static_cast<int>(std::min<std::int64_t>(
            static_cast<std::int64_t>(gs.CraftItem) + count, std::numeric_limits<int>::max()));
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
