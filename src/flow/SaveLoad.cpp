/*
 * Converts the stored statistic to a live one; the counters are used only when the sub-record is
 * null.
 */
#include "flow/SaveLoad.h"

PlayerStatistic SaveLoad::GetStatistic() {
    if (!playerStatistic) {
        SavePlayerStatistic s;
        s.time = time;
        s.daysCount = DaysCount;
        s.Deads = Deads;
        s.Kills = Kills;
        s.Builds = Builds;
        s.CraftItem = CraftItem;
        playerStatistic = std::move(s);
    }
    return playerStatistic->GetStatistic();
}
