/*
 * Checks how hunger, air, regeneration and buffs change the player's stats over time. The first
 * group calls the counter's Tick directly on a hub without a world, so each case is one exact
 * step. The last two tests attach the components to the player's rig and let game time drive them.
 * Both groups read the results from the shared hub, and deaths from the event bus.
 */
#include "MotorFixture.h"

#include "player/BuffCountdown.h"
#include "player/PlayerSounds.h"
#include "player/StatsCounter.h"

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

namespace {

// Counts only the two sounds these tests ask about. The test installs one instance globally and
// removes it in its destructor, before the object goes away.
struct HeardSounds : PlayerSounds {
    int hunger = 0, damage = 0;
    void Hunger() override { ++hunger; }
    void Damage(float) override { ++damage; }
};

struct NeedsTest : ::testing::Test {
    PlayerFixture f{playerItemTable(
        "",
        R"(<effect_template name="Mend" maxTime="60"><stat value="2" stat="REGEN" isMult="false" /></effect_template>)")};
    PlayerBus bus;
    HeardSounds sounds;
    StatsCounter counter;
    NeedsTest() {
        PlayerSounds::Install(&sounds);
        // Tick does nothing until this flag is set, so every test that expects a change needs it.
        f.hub().tutorial.tutorialQuest = true;
        f.hub().tutorial.EnergyQuestTutorialStep = 5;
    }
    ~NeedsTest() override { PlayerSounds::Install(nullptr); }
    float stat(StatEnum s) { return f.hub().stats.GetStatValue(s); }
    void set(StatEnum s, float v) { f.hub().stats.SetStatValue(s, v); }
};

TEST_F(NeedsTest, FoodDrainsAtTheStandingAndMovingRatesOrStopsAtAQuarterBeforeTheEnergyQuest) {
    // A tick costs 0.165 food standing and 0.495 moving once the energy step is 4 or more. Before
    // that, a moving player loses 0.33, and nothing at 25 or below. The limit is tested before
    // subtracting, so 25.1 still falls to 24.77.
    struct Case {
        const char* name;
        int energyStep;
        bool moving;
        float food, after;
    } const cases[] = {
        {"standing", 5, false, 100, 100 - 0.165f}, {"moving", 5, true, 100, 100 - 0.495f},
        {"claimed", 4, false, 50, 50 - 0.165f},    {"before the quest", -1, true, 60, 60 - 0.33f},
        {"at a quarter", 3, true, 25, 25},         {"just above", 0, false, 25.1f, 25.1f - 0.33f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.hub().tutorial.EnergyQuestTutorialStep = c.energyStep;
        set(StatEnum::FOOD, c.food);
        counter.Tick(c.moving, false);
        EXPECT_NEAR(stat(StatEnum::FOOD), c.after, 1e-4f);
    }
}

TEST_F(NeedsTest, HungerAndDrowningHurtAndKillWithTheirReasons) {
    // Starving costs 1 HP a tick and drowning 30, so 31 HP survives one drowning tick with 1 left
    // while 30 HP does not. A blow that kills plays neither hurt sound.
    struct Case {
        const char* name;
        float food, oxygen, hp;
        bool underWater;
        float hpAfter;
        bool dies;
        int hungerSounds, damageSounds;
    } const cases[] = {
        {"starving", 0, 100, 50, false, 49, false, 1, 0},
        {"starved to death", 0, 100, 1, false, 0, true, 0, 0},
        {"holding breath", 50, 40, 31, true, 31, false, 0, 0},
        {"drowning", 50, 0, 31, true, 1, false, 0, 1},
        {"drowned", 50, 0, 30, true, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A death in one row would block the ticks of the next, so each row gets a new hub. The
        // tutorial flags live in the hub and have to be set again.
        MyPlayer::NewGame();
        f.hub().tutorial.tutorialQuest = true;
        f.hub().tutorial.EnergyQuestTutorialStep = 5;
        bus.deaths.clear();
        // Clears the counts in place; the installed pointer still refers to this same object.
        sounds = {};
        set(StatEnum::FOOD, c.food);
        set(StatEnum::OXYGEN, c.oxygen);
        set(StatEnum::HP, c.hp);
        counter.Tick(false, c.underWater);
        EXPECT_FLOAT_EQ(stat(StatEnum::HP), c.hpAfter);
        EXPECT_EQ(f.hub().isDead, c.dies);
        if (c.dies) {
            ASSERT_EQ(bus.deaths.size(), 1u);
            EXPECT_EQ(bus.deaths[0], c.food <= 0 ? PlayerDeathReason::Starving : PlayerDeathReason::Water);
        }
        EXPECT_EQ(sounds.hunger, c.hungerSounds);
        EXPECT_EQ(sounds.damage, c.damageSounds);
        // While air is left, a tick under water takes one unit of it and no HP: 40 becomes 39.
        if (c.underWater && c.oxygen > 0) {
            EXPECT_FLOAT_EQ(stat(StatEnum::OXYGEN), c.oxygen - 1);
        }
    }
}

TEST_F(NeedsTest, RegenerationHealsAfterTheStarvingLossOfTheSameTick) {
    BuffManager::Instance().AddBuff("Mend");
    set(StatEnum::FOOD, 0);
    set(StatEnum::HP, 50);
    counter.Tick(false, false);
    // 50 - 1 for starving + 2 from the buff = 51, so both apply within one tick.
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 51);
}

TEST_F(NeedsTest, NothingChangesWhileDeadOrDuringTheOpeningTutorial) {
    set(StatEnum::FOOD, 0);
    set(StatEnum::HP, 50);
    // Each half closes one gate and leaves the other open, so the two conditions are tested
    // separately. With no food and no protection, a tick that ran would lower HP.
    f.hub().tutorial.tutorialQuest = false;
    counter.Tick(true, true);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 50);
    f.hub().tutorial.tutorialQuest = true;
    f.hub().isDead = true;
    counter.Tick(true, true);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 50);
}

TEST(NeedsInPlay, ADiverRunsOutOfAirAndDrowns) {
    // The player starts 8 below the surface with the ground at -20, so there is deep water
    // underneath.
    MotorWorld w({0, -8, 0}, -20);
    w.water(0);
    PlayerBus bus;
    w.rig.player->addComponent<StatsCounter>();
    w.hub().stats.SetStatValue(StatEnum::OXYGEN, 3);
    // Stopping half a second after a tick keeps the check away from the moment of change: one tick
    // has passed, so 3 units of air are now 2.
    w.seconds(1.5);
    EXPECT_TRUE(w.motor().underWater);
    EXPECT_FLOAT_EQ(w.hub().stats.GetStatValue(StatEnum::OXYGEN), 2);
    w.seconds(4.9); // two more breaths, then 30 HP a second: 70, 40, 10
    EXPECT_TRUE(bus.deaths.empty());
    EXPECT_FLOAT_EQ(w.hub().stats.GetStatValue(StatEnum::HP), 10);
    // The seventh tick takes 30 from the remaining 10 HP, which is the death expected below.
    w.seconds(1);
    ASSERT_EQ(bus.deaths.size(), 1u);
    EXPECT_EQ(bus.deaths[0], PlayerDeathReason::Water);
}

TEST(BuffsInPlay, BuffsCountDownInGameTimeAndStandStillWhilePaused) {
    MotorWorld w;
    w.h->assets().provideText(
        "data/items",
        playerItemTable(
            "",
            R"(<effect_template name="Mend" maxTime="3"><stat value="2" stat="REGEN" isMult="false" /></effect_template>)"));
    // Both the parsed templates and the buff manager still hold the old table's data, so they are
    // reset before the 3-second version of the buff is added.
    ParseObjects::instance().clearAll();
    BuffManager::Instance().Reset();
    w.rig.player->addComponent<BuffCountdown>();
    BuffManager::Instance().AddBuff("Mend");
    ASSERT_EQ(w.hub().stats.buffList.size(), 1u);
    EXPECT_FLOAT_EQ(w.hub().stats.GetStatValue(StatEnum::REGEN), 2);
    w.seconds(1.5);
    EXPECT_EQ(w.hub().stats.buffList[0]->timeLeft, 2);
    w.h->time().setTimeScale(0);
    // Real time has to pass here, because scaled time stands still at scale 0 and would never
    // reach five seconds.
    w.h.runRealSeconds(5);
    EXPECT_EQ(w.hub().stats.buffList[0]->timeLeft, 2) << "paused";
    w.h->time().setTimeScale(1);
    // 1.5 + 2 = 3.5 seconds of game time, past the buff's 3. Its removal must also take back the
    // REGEN it gave.
    w.seconds(2);
    EXPECT_TRUE(w.hub().stats.buffList.empty());
    EXPECT_FLOAT_EQ(w.hub().stats.GetStatValue(StatEnum::REGEN), 0);
}

} // namespace
