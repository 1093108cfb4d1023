/*
 * Checks the per-game statistics, how they feed the games service and analytics, and how they
 * survive saving. A counter call first changes the PlayerStatistic and then passes a value to the
 * installed service, which the fixture replaces with one that records reports as text. The service
 * is shared by all games a test plays, so cases that compare totals set its counters first. The
 * last test runs without the replacement and reads the counters back through GPGSLogin.
 */
#include "MemoryGamesProgress.h"

#include "services/GPGSLogin.h"

#include "engine/testing/Harness.h"

#include "base/PlayerStatistic.h"
#include "base/SavePlayerStatistic.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// Inherits the plain counters and turns the achievement calls into strings, so one comparison
// covers their order, type and count.
struct Service : MemoryGamesProgress {
    std::vector<std::string> reports;
    void UpdateAchivmentKillsTypeCount(int type, int count) override {
        reports.push_back("kills " + std::to_string(type) + " " + std::to_string(count));
    }
    void UpdateAchivmentResourcesTypeCount(int type, int count) override {
        reports.push_back("res " + std::to_string(type) + " " + std::to_string(count));
    }
    // Logs only how many different names the map holds, not the amounts made.
    void UpdateAchivmentCreateItem(const std::map<std::string, int>& made) override {
        reports.push_back("made " + std::to_string(made.size()));
    }
    void UpdateAchivmentGetDamage() override { reports.push_back("damage"); }
};

class StatisticTest : public ::testing::Test {
protected:
    StatisticTest() { GamesServiceProgress::Install(&service); }
    // Uninstalling happens in the destructor body, before the members are destroyed, so the global
    // pointer never outlives the service it points to.
    ~StatisticTest() override { GamesServiceProgress::Install(nullptr); }
    Service service;
    PlayerStatistic s;
};

// The expected service value is its old value plus one, raised to the game's value if that is
// higher. From 5 and 2 the game reaches 6 and the service would reach 3, so it becomes 6; from 0
// and 40 it simply becomes 41.
TEST_F(StatisticTest, ServiceCountersFollowTheBestGameAndOtherwiseCountAcrossGames) {
    struct Case {
        int gameBefore, serviceBefore;
        int gameAfter, serviceAfter;
    };
    // One more death in each case.
    const std::vector<Case> cases = {{0, 0, 1, 1}, {0, 40, 1, 41}, {5, 2, 6, 6}, {5, 5, 6, 6}};
    for (const Case& c : cases) {
        PlayerStatistic g;
        g.Deads = c.gameBefore;
        service.Deads = c.serviceBefore;
        g.AddDeads();
        EXPECT_EQ(g.Deads, c.gameAfter);
        EXPECT_EQ(service.Deads, c.serviceAfter) << c.gameBefore << "/" << c.serviceBefore;
    }
}

TEST_F(StatisticTest, KillsResourcesBuildsShotsAndDays) {
    // Starting at 40, well above this game's 3 kills, shows the service adding across games: 40 +
    // 3 = 43.
    service.Kills = 40;
    for (int i = 0; i < 3; ++i)
        s.AddKills(1009);
    EXPECT_EQ(s.Kills, 3);
    EXPECT_EQ(service.Kills, 43);
    EXPECT_EQ(s.KillsDict[1009], 3);
    s.AddResources(7);
    s.AddResources(7);
    EXPECT_EQ(s.ResourcesDict[7], 2);
    // Reports carry this game's count for the type, so they run 1, 2, 3 and not 41, 42, 43.
    EXPECT_EQ(service.reports, (std::vector<std::string>{"kills 1009 1", "kills 1009 2", "kills 1009 3",
                                                         "res 7 1", "res 7 2"}));
    s.AddBuilds();
    s.AddShoot();
    EXPECT_EQ(service.Builds, 1);
    EXPECT_EQ(service.ShootCount, 1);
    // The game has only 1 day against the stored 5, so the service stays at 5. A counter that adds
    // across games would have gone to 6.
    service.Day = 5;
    s.AddDay();
    EXPECT_EQ(s.daysCount, 1);
    EXPECT_EQ(service.Day, 5) << "the day counter keeps the best game";
}

TEST_F(StatisticTest, CreationsCountAdditionsAndCraftsCountUnits) {
    s.AddCreateDict("Leaf", 10);
    s.AddCreateDict("Leaf", 3);
    s.AddCreateDict("", 3);
    // Two additions count as 2 whatever their amounts of 10 and 3, and the empty name leaves no
    // entry.
    EXPECT_EQ(s.CreateDict, (std::map<std::string, std::int32_t>{{"Leaf", 2}}));
    service.CraftItem = 100;
    s.AddCraftItem("Rope", 6);
    EXPECT_EQ(s.CraftItem, 6);
    // Crafting counts the units instead: 100 + 6 = 106.
    EXPECT_EQ(service.CraftItem, 106);
}

TEST_F(StatisticTest, DamageReportsFromTheThresholdUntilTheNextDeath) {
    // The total goes 4990, 5010, 5011. The first is below the threshold, and both later calls
    // report, so the report repeats while the total stays above it.
    s.AddDamage(4990);
    EXPECT_TRUE(service.reports.empty());
    s.AddDamage(20);
    s.AddDamage(1);
    EXPECT_EQ(service.reports, (std::vector<std::string>{"damage", "damage"}));
    s.AddDeads();
    EXPECT_EQ(s.GetDamage, 0);
    // The death cleared the total, so this leaves it at 1 and the report list keeps its two
    // entries.
    s.AddDamage(1);
    EXPECT_EQ(service.reports.size(), 2u);
}

TEST_F(StatisticTest, PlayTimeReportsWholeMinutesOnce) {
    FakeAnalytics analytics;
    struct Case {
        std::int64_t from;
        std::int64_t delta;
        std::vector<std::string> events;
    };
    // An event is sent when the whole minute changes, and it names only the minute reached. From
    // 100 to 300 seconds minutes 2, 3 and 4 are skipped and just 5 is reported; from 120 to 121
    // the minute stays 2 and nothing is sent.
    const std::vector<Case> cases = {{119, 1, {"Time/Played/2"}},
                                     {120, 1, {}},
                                     {59, 1, {"Time/Played/1"}},
                                     {0, 59, {}},
                                     {100, 200, {"Time/Played/5"}}};
    for (const Case& c : cases) {
        analytics.calls.clear();
        PlayerStatistic g;
        g.time = c.from;
        g.AddTime(c.delta);
        EXPECT_EQ(g.time, c.from + c.delta);
        EXPECT_EQ(analytics.calls, c.events) << c.from;
    }
    service.minutes = 3;
    PlayerStatistic g;
    g.time = 3600;
    // 3600 to 3601 seconds crosses no minute, yet the service still rises from 3 to 60.
    g.AddTime(1);
    EXPECT_EQ(service.minutes, 60) << "the service minutes follow the longest game";
    g.AddTime(1);
    EXPECT_EQ(service.minutes, 60);
}

TEST_F(StatisticTest, TheSavedFormCopiesEveryCounterBothWays) {
    // The scalar counters all get different values, so two fields swapped in the copy would be
    // noticed.
    s.time = 3600;
    s.daysCount = 2;
    s.Deads = 3;
    s.Kills = 4;
    s.Builds = 5;
    s.CraftItem = 6;
    s.GetDamage = 7.5f;
    s.ShootCount = 8;
    s.resurrectGoldUsed = 9;
    s.resurrectADSUsed = 10;
    s.resurrectTime = 11;
    s.parachuteChestUseTime = 12;
    s.slidersAddHPTime = 13;
    s.slidersAddFoodTime = 14;
    s.slidersAddPetHPTime = 15;
    s.KillsDict = {{1, 2}};
    s.CreateDict = {{"Leaf", 3}};
    s.ResourcesDict = {{4, 5}};
    const PlayerStatistic back = SavePlayerStatistic(s).GetStatistic();
    EXPECT_EQ(back.time, 3600);
    EXPECT_EQ(back.daysCount, 2);
    EXPECT_EQ(back.Deads, 3);
    EXPECT_EQ(back.Kills, 4);
    EXPECT_EQ(back.Builds, 5);
    EXPECT_EQ(back.CraftItem, 6);
    EXPECT_EQ(back.GetDamage, 7.5f);
    EXPECT_EQ(back.ShootCount, 8);
    EXPECT_EQ(back.resurrectGoldUsed, 9);
    EXPECT_EQ(back.resurrectADSUsed, 10);
    EXPECT_EQ(back.resurrectTime, 11);
    EXPECT_EQ(back.parachuteChestUseTime, 12);
    EXPECT_EQ(back.slidersAddHPTime, 13);
    EXPECT_EQ(back.slidersAddFoodTime, 14);
    EXPECT_EQ(back.slidersAddPetHPTime, 15);
    EXPECT_EQ(back.KillsDict, s.KillsDict);
    EXPECT_EQ(back.CreateDict, s.CreateDict);
    EXPECT_EQ(back.ResourcesDict, s.ResourcesDict);
    // Res and Craft are 1, matching the number of entries in the two maps and not the amounts 5
    // and 3, nor CraftItem, which is 6.
    EXPECT_EQ(back.ToString(), "Time: 3600, Res: 1, Craft: 1");

    SavePlayerStatistic missingMaps;
    // The saved maps can be absent, as in a save that lacks them; loading then has to give an
    // empty map.
    missingMaps.KillsDict.reset();
    missingMaps.CreateDict.reset();
    missingMaps.ResourcesDict.reset();
    EXPECT_TRUE(missingMaps.GetStatistic().KillsDict.empty());
}

} // namespace

namespace {

TEST(StatisticServiceTest, WithoutOtherCountersTheGamesServiceLinksStoredOnesAreUsed) {
    engine::testing::Harness h;
    PlayerStatistic s;
    s.AddDeads();
    s.AddKills(5);
    s.AddBuilds();
    s.time = 119;
    // 119 + 1 seconds completes the second minute, which is the 2 read back below.
    s.AddTime(1);
    EXPECT_EQ(GPGSLogin::Deads(), 1);
    EXPECT_EQ(GPGSLogin::Kills(), 1);
    EXPECT_EQ(GPGSLogin::Builds(), 1);
    EXPECT_EQ(GPGSLogin::TimeM(), 2);
}

} // namespace
