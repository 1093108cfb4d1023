#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The device-wide games-service counters and achievement reports that the play statistic
/// feeds. By default they are the games-service link's own stored counters and reports; a test
/// installs its own.
class GamesServiceProgress {
public:
    /// The counters kept across games, one stored value each.
    enum class Counter { Deads, Kills, Builds, CraftItem, ShootCount, Day };

    virtual ~GamesServiceProgress() = default;

    virtual int get(Counter counter);
    virtual void set(Counter counter, int value);
    /// Played minutes of the longest game.
    virtual std::int64_t TimeM();
    virtual void TimeM(std::int64_t minutes);

    virtual void UpdateAchivmentKillsTypeCount(int type, int count);
    virtual void UpdateAchivmentResourcesTypeCount(int type, int count);
    virtual void UpdateAchivmentCreateItem(const std::map<std::string, int>& created);
    virtual void UpdateAchivmentGetDamage();
    virtual void UpdateAchivmentBuilder(float x, float y, float z);
    /// A creature killed while the bow is in hand and no pet is ridden.
    virtual void UpdateAchivmentKillsThisBow();

    static GamesServiceProgress& Current();
    /// Installs other counters (not owned); none goes back to the games-service link's.
    static void Install(GamesServiceProgress* progress);
};
