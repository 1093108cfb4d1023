/*
 * Checks how the player's stats are built from defaults, worn items and buffs, and how health,
 * food and oxygen move within their limits. The fixture loads a small item and effect table, and
 * most tests then act through the hub and read the result with stat(). Equipping an item or
 * changing a buff leads to recalculated stats, while UpdateBuffTimers() moves buff time on by one
 * tick per call. The buff manager and the infinite-stat switch are reached globally, so a test
 * that sets the switch has to put it back. The remaining tests cover the saved form of buffs and
 * the text shown for a modifier.
 */
#include "PlayerFixture.h"

#include "base/SavePlayerStats.h"
#include "player/StatModText.h"

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The values sit on both sides of the accumulation rule: Cap, Charm and Twig stay below 1 and
// multiply, while Vest, Club and Amulet add. The buffs use an explicit isMult flag instead, and
// their different times let them end one after the other.
const std::string kItems = playerItemTable(
    R"(
  <item_template item_id="1" name="Cap" slot="Head" type="Helmet" max_stack="1"><stats><stat name="DEFENSE" value="0.5" /></stats></item_template>
  <item_template item_id="2" name="Vest" slot="Body" type="Armor" max_stack="1"><stats><stat name="DEFENSE" value="10" /></stats></item_template>
  <item_template item_id="3" name="Charm" slot="LeftArm" type="Special" max_stack="1"><extra><stat name="DEFENSE" value="0.5" type="Armor" /></extra></item_template>
  <item_template item_id="4" name="Twig" slot="RightArm" type="Sword" max_stack="1"><stats><stat name="ATTACK" value="0.9" /></stats></item_template>
  <item_template item_id="5" name="Club" slot="RightArm" type="Sword" max_stack="1"><stats><stat name="ATTACK" value="12" /></stats></item_template>
  <item_template item_id="6" name="Amulet" slot="Head2" type="Special" max_stack="1"><stats><stat name="MAX_HP" value="50" /></stats></item_template>
  <item_template item_id="7" name="Arrow" slot="Quiver" type="Ammunition" max_stack="50"><stats><stat name="ATTACK" value="30" /></stats></item_template>)",
    R"(<effect_template name="Rested" maxTime="60"><stat value="1.2" stat="SPEED_RUN" isMult="true" /></effect_template>
       <effect_template name="Warm" maxTime="30"><stat value="1.5" stat="SPEED_RUN" isMult="true" /><stat value="3" stat="DEFENSE" isMult="false" /></effect_template>)");

class StatsTest : public ::testing::Test {
protected:
    PlayerFixture env{kItems};
    MyPlayer& hub() { return env.hub(); }
    // Puts one item into the inventory, looks it up by name and equips it. The returned pointer is
    // the inventory's own entry, which a test can use to take the item off again.
    PlayerItemsTemplate* wear(const char* name) {
        hub().AddItem(name, 1, true);
        PlayerItemsTemplate* s = hub().items.GetItemWithName(name);
        hub().EquipItem(s, true);
        return s;
    }
    float stat(StatEnum s) { return hub().stats.GetStatValue(s); }
};

TEST_F(StatsTest, AFreshPlayerIsFullAndReadsTheDefaultTable) {
    // The second pass follows a recalculation, so values that pile up would show: the default
    // defense of 2 must not become 4.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FLOAT_EQ(stat(StatEnum::MAX_HP), 100);
        EXPECT_FLOAT_EQ(stat(StatEnum::HP), 100);
        EXPECT_FLOAT_EQ(stat(StatEnum::FOOD), 100);
        EXPECT_FLOAT_EQ(stat(StatEnum::OXYGEN), 100);
        EXPECT_FLOAT_EQ(stat(StatEnum::DEFENSE), 2);
        EXPECT_FLOAT_EQ(stat(StatEnum::SPEED_RUN), 1);
        EXPECT_FLOAT_EQ(stat(StatEnum::REGEN), 0);
        hub().UpdateStats(false);
    }
    EXPECT_FLOAT_EQ(stat(StatEnum::ATTACK), 5) << "no weapon: the attack floor";
}

TEST_F(StatsTest, SmallValuesMultiplyAndLargerOnesAdd) {
    struct Case {
        float start;
        bool present;
        float value;
        float expected;
    };
    // Values from -1 to 1 multiply and others add. That makes 10 with -1 give -10, 10 with -2 give
    // 8, and 10 with 1 stay 10 instead of becoming 11. A missing stat starts at 0, so 0.5 leaves
    // it at 0.
    const std::vector<Case> cases = {
        {0, false, 0.5f, 0}, {0, false, 10, 10}, {10, true, 0.5f, 5},
        {10, true, -1, -10}, {10, true, -2, 8},  {10, true, 1, 10},
    };
    for (const Case& c : cases) {
        StatDict d;
        if (c.present) d[StatEnum::DEFENSE] = c.start;
        PlayerStats::AddValueInDict(d, StatEnum::DEFENSE, c.value);
        // at() throws for a missing key, so this also proves that the entry was created when the
        // stat was absent.
        EXPECT_FLOAT_EQ(d.at(StatEnum::DEFENSE), c.expected) << c.start << " with " << c.value;
    }
}

TEST_F(StatsTest, ItemContributionsFollowTheAccumulationRule) {
    struct Case {
        std::vector<const char*> worn;
        float defense;
        float attack;
    };
    // Item values are combined first and the default of 2 is added after: 10 * 0.5 + 2 = 7.
    // Putting the charm on first gives 7 too, although applying it first would give 0 * 0.5 + 10 +
    // 2 = 12, so the order of wearing does not decide the result.
    const std::vector<Case> cases = {
        {{"Cap"}, 2, 5},                              // 0.5 first multiplies the 0 start
        {{"Vest"}, 12, 5},                            // 2 + 10
        {{"Vest", "Charm"}, 7, 5},                    // the charm halves what the vest gives
        {{"Charm", "Vest"}, 7, 5}, {{"Twig"}, 2, 5},  // 0.9 truncates below 1: the floor
        {{"Club"}, 2, 12},         {{"Arrow"}, 2, 5}, // the quiver gives no stats
    };
    for (const Case& c : cases) {
        // Starts each case without the items worn in the one before.
        MyPlayer::NewGame();
        for (const char* n : c.worn)
            wear(n);
        EXPECT_FLOAT_EQ(stat(StatEnum::DEFENSE), c.defense) << c.worn[0];
        EXPECT_FLOAT_EQ(stat(StatEnum::ATTACK), c.attack) << c.worn[0];
    }
    MyPlayer::NewGame();
    wear("Vest");
    wear("Charm");
    // A single slot reads as the item's own 10, without the charm's halving or the default 2. An
    // empty slot reads as 0.
    EXPECT_FLOAT_EQ(hub().GetStatsInEquipedSlot(EquipedSlot::Body, StatEnum::DEFENSE), 10);
    EXPECT_FLOAT_EQ(hub().GetStatsInEquipedSlot(EquipedSlot::BottomLeg, StatEnum::DEFENSE), 0);
}

TEST_F(StatsTest, AChangedMaximumKeepsTheShareExceptWhileLoading) {
    // Half of 100. With the amulet the maximum is 150 and half of it is 75; taking it off scales
    // 75 * 100 / 150 back to 50.
    hub().stats.SetStatValue(StatEnum::HP, 50);
    PlayerItemsTemplate* amulet = wear("Amulet");
    EXPECT_FLOAT_EQ(stat(StatEnum::MAX_HP), 150);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 75);

    hub().EquipItem(amulet, false);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 50);
    // This follows the loading path: the item is marked as worn and UpdateStats(true)
    // recalculates. Health has to stay at 50, since scaling a loaded value would change it on each
    // load.
    hub().items.UpdateItemEquipped(amulet, true);
    hub().UpdateStats(true);
    EXPECT_FLOAT_EQ(stat(StatEnum::MAX_HP), 150);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 50);
}

TEST_F(StatsTest, BuffsMultiplyThenAddAndRestartWhenAddedAgain) {
    BuffManager::Instance().AddBuff("Rested");
    BuffManager::Instance().AddBuff("Warm");
    // 1 * 1.2 * 1.5 = 1.8 for speed, and the default 2 plus 3 gives the defense of 5 below.
    EXPECT_FLOAT_EQ(stat(StatEnum::SPEED_RUN), 1.8f);
    // A buffed stat has an entry in itemsStats, and the check after the last buff ends expects it
    // to be gone, so no stale bonus remains.
    EXPECT_EQ(hub().stats.itemsStats.count(StatEnum::SPEED_RUN), 1u);
    EXPECT_FLOAT_EQ(stat(StatEnum::DEFENSE), 5);

    // Leaves Rested at 50 and Warm at 20, so the restart of Warm to 30 is visible.
    for (int i = 0; i < 10; ++i)
        hub().stats.UpdateBuffTimers();
    BuffManager::Instance().AddBuff("Warm");
    ASSERT_EQ(hub().stats.buffList.size(), 2u);
    EXPECT_EQ(hub().stats.buffList[1]->timeLeft, 30) << "an active buff only restarts its time";

    // Warm runs from 30 to 0 and is removed, while Rested drops from 50 to 20. The 20 ticks after
    // that end Rested as well.
    for (int i = 0; i < 30; ++i)
        hub().stats.UpdateBuffTimers();
    ASSERT_EQ(hub().stats.buffList.size(), 1u);
    EXPECT_FLOAT_EQ(stat(StatEnum::SPEED_RUN), 1.2f);
    for (int i = 0; i < 20; ++i)
        hub().stats.UpdateBuffTimers();
    EXPECT_TRUE(hub().stats.buffList.empty());
    EXPECT_FLOAT_EQ(stat(StatEnum::SPEED_RUN), 1);
    EXPECT_EQ(hub().stats.itemsStats.count(StatEnum::SPEED_RUN), 0u);

    // An unknown name is ignored both when adding and when removing.
    BuffManager::Instance().AddBuff("NoSuchBuff");
    BuffManager::Instance().RemoveBuff("NoSuchBuff");
    EXPECT_TRUE(hub().stats.buffList.empty());
}

TEST_F(StatsTest, BuffsSurviveTheSaveFormWithTheirTimeLeft) {
    BuffManager::Instance().AddBuff("Rested");
    // 60 - 35 leaves the 25 expected in the saved form.
    for (int i = 0; i < 35; ++i)
        hub().stats.UpdateBuffTimers();
    const SavePlayerStats saved = hub().stats.ForSave();
    ASSERT_TRUE(saved.effects);
    ASSERT_EQ(saved.effects->size(), 1u);
    EXPECT_EQ((*saved.effects)[0].timeLeft, 25);

    PlayerStats back;
    // The saved list is extended with a name that no template has and with a second copy of
    // Rested, and loaded into separate stats.
    std::vector<StatEffectSave> withUnknown = *saved.effects;
    withUnknown.push_back(StatEffectSave{std::string("Gone"), 5});
    withUnknown.push_back((*saved.effects)[0]);
    back.LoadBuffs(withUnknown);
    ASSERT_EQ(back.buffList.size(), 1u) << "an unknown name is dropped and a buff is active once";
    EXPECT_EQ(back.buffList[0]->name, "Rested");
    EXPECT_EQ(back.buffList[0]->timeLeft, 25);
}

TEST_F(StatsTest, ASavedBuffTimeIsHeldToTheBuffsFullTime) {
    struct Case {
        std::int32_t saved;
        int loaded;
        bool activeAfterATick;
    };
    for (const Case& c :
         {Case{INT32_MIN, 0, false}, Case{-5, 0, false}, Case{0, 0, false}, Case{1, 1, false},
          Case{25, 25, true}, Case{60, 60, true}, Case{61, 60, true}, Case{INT32_MAX, 60, true}}) {
        PlayerStats back;
        back.LoadBuffs(std::vector<StatEffectSave>{{std::string("Rested"), c.saved}});
        ASSERT_EQ(back.buffList.size(), 1u) << c.saved;
        EXPECT_EQ(back.buffList[0]->timeLeft, c.loaded) << c.saved;
        back.UpdateBuffTimers();
        EXPECT_EQ(back.buffList.size(), c.activeAfterATick ? 1u : 0u) << c.saved;
    }
}

TEST_F(StatsTest, HealthFoodAndOxygenAreClampedAndDeathComesOnce) {
    PlayerBus bus;
    // 30 - 20 leaves 10, so the next blow of 10 lands exactly on zero and kills.
    hub().stats.SetStatValue(StatEnum::HP, 30);
    hub().AddHP(-20, PlayerDeathReason::Wound);
    EXPECT_FLOAT_EQ(hub().statistic.GetDamage, 20);
    hub().AddHP(-10, PlayerDeathReason::Wound);
    EXPECT_FLOAT_EQ(hub().statistic.GetDamage, 0) << "the killing blow counts no damage; the death resets it";
    EXPECT_TRUE(hub().isDead);
    // The player is already dead, so this blow must not send a second death or replace the reason
    // with Starving.
    hub().AddHP(-10, PlayerDeathReason::Starving);
    EXPECT_EQ(bus.deaths, (std::vector<PlayerDeathReason>{PlayerDeathReason::Wound}));
    EXPECT_EQ(hub().statistic.Deads, 1);
    EXPECT_EQ(env.scene.poses, (std::vector<bool>{true}));
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 0);
    hub().AddHP(500, PlayerDeathReason::no);
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 100);

    // 3 - 5 is held at 0, and the call returns the new value. The second call starts at 0 already
    // and adds no further toast.
    hub().stats.SetStatValue(StatEnum::FOOD, 3);
    EXPECT_FLOAT_EQ(hub().AddFood(-5), 0);
    EXPECT_FLOAT_EQ(hub().AddFood(-5), 0);
    EXPECT_EQ(bus.toasts, (std::vector<std::string>{"#YouStarving"}));
    EXPECT_FLOAT_EQ(hub().AddFood(250), 100);
    EXPECT_FLOAT_EQ(hub().AddOxygen(-130), 0);
    EXPECT_FLOAT_EQ(hub().AddOxygen(40), 40);

    // While the switch is on, gains are blocked as well as losses: oxygen stays at 40 despite the
    // +10. The switch is static and would carry over into later tests, so it is turned off again
    // below.
    MyPlayer::InfinityStat = true;
    hub().AddHP(-50, PlayerDeathReason::Wound);
    EXPECT_FLOAT_EQ(hub().AddFood(-50), 100);
    EXPECT_FLOAT_EQ(hub().AddOxygen(10), 40);
    MyPlayer::InfinityStat = false;
    EXPECT_FLOAT_EQ(stat(StatEnum::HP), 100);
}

TEST(StatModTextTest, ModifierValuesAsShown) {
    struct Case {
        StatEnum stat;
        float value;
        bool mult;
        const char* shown;
    };
    // The speed stats show the inverse as a percentage: 1 / 0.8 = 1.25 gives +25% and 1 / 1.25 =
    // 0.8 gives -20%. Collect speed does so even without the mult flag: 1 / 0.5 = 2 gives +100%.
    // Other multipliers show value minus one, so 21 becomes 2,000 percent with a thousands
    // separator.
    const std::vector<Case> cases = {
        {StatEnum::ATTACK_SPEED, 0.8f, true, "+25%"},
        {StatEnum::ATTACK_SPEED, 1.25f, true, "-20%"},
        {StatEnum::RESOURCE_COLLECT_SPEED, 0.5f, false, "+100%"},
        {StatEnum::DEFENSE, 5, false, "+5"},
        {StatEnum::DEFENSE, -2.5f, false, "-2.5"},
        {StatEnum::MAX_HP, 0.9f, true, "-10%"},
        {StatEnum::MAX_HP, 1.25f, true, "+25%"},
        {StatEnum::MAX_HP, 21, true, "+2,000%"},
    };
    for (const Case& c : cases) {
        StatMod m;
        m.stat = c.stat;
        m.value = c.value;
        m.isMult = c.mult;
        EXPECT_EQ(StatModText::GetLocalizedValue(m), c.shown);
    }
    StatMod defense;
    defense.stat = StatEnum::DEFENSE;
    defense.value = 5;
    EXPECT_EQ(StatModText::GetLocalization(defense), "#Stat_DEFENSE +5");
}

} // namespace

namespace {

TEST(StatsZeroMaximumTest, AMaximumOfZeroKeepsTheValueInsteadOfMakingNaN) {
    PlayerFixture env{kItems};
    // The new default text has to be in place before the parsed objects are cleared and the hub is
    // used, so that the maximum is read as 0.
    env.h->assets().provideText("data/default_value", "<default><DEFAULT_HP>0</DEFAULT_HP></default>");
    ParseObjects::instance().clearAll();
    MyPlayer& hub = env.hub();
    hub.stats.SetStatValue(StatEnum::HP, 0);
    hub.AddItem("Amulet", 1, true);
    // The maximum goes from 0 to 50. Keeping the share would divide 0 by 0, and a NaN would then
    // spread through later health sums, so the value is kept as it is.
    hub.EquipItem(hub.items.GetItemWithName("Amulet"), true);
    EXPECT_FLOAT_EQ(hub.stats.GetStatValue(StatEnum::MAX_HP), 50);
    EXPECT_FLOAT_EQ(hub.stats.GetStatValue(StatEnum::HP), 0);
}

} // namespace
