/*
 * Fills and reads a slot save's root record. ReuseListsOf belongs before the lists are filled,
 * since it empties what it takes over; SetPlayerItems then writes into that memory. The statistic
 * getters go through StatisticRecord, which falls back to the top-level counters.
 */
#include "base/SaveLoad.h"

void SaveLoad::SetPlayer(float x, float y, float z, float rx, float ry, float rz, float rw) {
    playerPosition = SerializableVector3(x, y, z);
    playerRotation = SerializableQuaternion(rx, ry, rz, rw);
}

void SaveLoad::SetPlayerItems(const std::vector<std::unique_ptr<PlayerItemsTemplate>>& items) {
    std::vector<SavePlayerItems>& out = PlayerItems ? *PlayerItems : PlayerItems.emplace();
    out.clear();
    out.reserve(items.size());
    // Null stacks are skipped, so the stored list can be shorter than the live one.
    for (const auto& s : items)
        if (s)
            out.emplace_back(s->templateId(), s->itemObjectId, s->itemCount, s->itemDurability,
                             s->isEquipped);
}

void SaveLoad::ReuseListsOf(SaveLoad& earlier) {
    const auto take = [](auto& mine, auto& theirs) {
        // A null list in the earlier record leaves this record's own list untouched.
        if (!theirs) return;
        mine = std::move(theirs);
        mine->clear();
        // Moving from an optional leaves it engaged, so the reset is what makes the earlier list
        // null.
        theirs.reset();
    };
    take(PlayerItems, earlier.PlayerItems);
    take(despawnResource, earlier.despawnResource);
    take(despawnAnimals, earlier.despawnAnimals);
}

SavePlayerStatistic SaveLoad::StatisticRecord() const {
    // A default-built record already holds a statistic; the counters below serve only when it is
    // null, and members they don't cover keep their defaults.
    if (playerStatistic) return *playerStatistic;
    SavePlayerStatistic s;
    s.time = time;
    s.daysCount = DaysCount;
    s.Deads = Deads;
    s.Kills = Kills;
    s.Builds = Builds;
    s.CraftItem = CraftItem;
    return s;
}

PlayerStatistic SaveLoad::GetStatistic() {
    // Writes to the record, so GetStatisticTime can fill in the sub-record too.
    if (!playerStatistic) playerStatistic = StatisticRecord();
    return playerStatistic->GetStatistic();
}

std::int64_t SaveLoad::GetStatisticTime() {
    return GetStatistic().time;
}

std::string SaveLoad::ToString() const {
    return "time: " + std::to_string(time) + " v: " + std::to_string(version) +
           ", items: " + (PlayerItems ? std::to_string(PlayerItems->size()) : std::string("-"));
}
