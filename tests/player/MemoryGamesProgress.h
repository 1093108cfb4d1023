/*
 * Stands in for the games service in tests: counters are read and written through one lookup that
 * maps a counter to its field, and achievement calls are ignored except for bow kills, which are
 * tallied.
 */
#pragma once

#include "services/GamesServiceProgress.h"

/// Games-service counters kept in plain fields, with no reports.
struct MemoryGamesProgress : GamesServiceProgress {
    int Deads = 0, Kills = 0, Builds = 0, CraftItem = 0, ShootCount = 0, Day = 0;
    std::int64_t minutes = 0;
    int bowKills = 0;

    // Returns a reference so that get and set share this one mapping and cannot disagree about
    // which field a counter uses.
    int& field(Counter c) {
        switch (c) {
        case Counter::Deads:
            return Deads;
        case Counter::Kills:
            return Kills;
        case Counter::Builds:
            return Builds;
        case Counter::CraftItem:
            return CraftItem;
        case Counter::ShootCount:
            return ShootCount;
        // Leaves the switch for the final return, so every path returns a field. A value outside
        // the listed ones would also land on Day.
        case Counter::Day:
            break;
        }
        return Day;
    }
    int get(Counter c) override { return field(c); }
    void set(Counter c, int v) override { field(c) = v; }
    std::int64_t TimeM() override { return minutes; }
    void TimeM(std::int64_t m) override { minutes = m; }
    void UpdateAchivmentKillsTypeCount(int, int) override {}
    void UpdateAchivmentResourcesTypeCount(int, int) override {}
    void UpdateAchivmentCreateItem(const std::map<std::string, int>&) override {}
    void UpdateAchivmentGetDamage() override {}
    void UpdateAchivmentBuilder(float, float, float) override {}
    void UpdateAchivmentKillsThisBow() override { ++bowKills; }
};
