#pragma once

#include <map>
#include <string>

/// The device-wide games-service counters and achievement reports that the play statistic feeds.
/// The games service installs its own; the default keeps the counters in memory and reports
/// nowhere.
class GamesServiceProgress {
public:
    virtual ~GamesServiceProgress() = default;

    // Counters kept across games (the service's Deads, Kills, Builds, CraftItem, ShootCount, Day, TimeM).
    int Deads = 0;
    int Kills = 0;
    int Builds = 0;
    int CraftItem = 0;
    int ShootCount = 0;
    int Day = 0;
    int TimeM = 0;

    virtual void UpdateAchivmentKillsTypeCount(int /*type*/, int /*count*/) {}
    virtual void UpdateAchivmentResourcesTypeCount(int /*type*/, int /*count*/) {}
    virtual void UpdateAchivmentCreateItem(const std::map<std::string, int>& /*created*/) {}
    virtual void UpdateAchivmentGetDamage() {}
    virtual void UpdateAchivmentBuilder(float /*x*/, float /*y*/, float /*z*/) {}

    static GamesServiceProgress& Current();
    /// Installs the service's counters (not owned); none goes back to the in-memory default.
    static void Install(GamesServiceProgress* progress);
};
