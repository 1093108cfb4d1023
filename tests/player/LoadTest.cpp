/*
 * Runs saved records through the player hub's Load and checks what each part of the hub holds
 * afterwards: position and beds, items, stats, skills, boxes, tutorials and the sky hour. The
 * fixture owns a fresh player environment and installs a replaceable current-island source, which
 * the bed tests steer through a shared variable. Many tests start from one fully filled record and
 * change a few fields, so a difference in the result can be traced to that change. Others start
 * from an empty or old-style record, load repeatedly into the same hub, or start a new game and
 * hand out starting items.
 */
#include "PlayerFixture.h"

#include "base/SaveLoad.h"

#include "environment/AtmosphereCreator.h"
#include "items/ItemUnlockManager.h"
#include "base/CurrentIsland.h"

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

namespace {

// The numbers here come back in the assertions: the axe's 12 is the whole ATTACK value, the
// amulet's 50 lifts MAX_HP from 100 to 150, and the effect's multiplier gives SPEED_RUN 1.5.
// Change them together with the tests.
const std::string kItems = playerItemTable(
    R"(
  <item_template item_id="1" name="Stick" type="Resource" max_stack="10" />
  <item_template item_id="2" name="Axe" slot="RightArm" type="Axe" max_stack="1" durability="40"><stats><stat name="ATTACK" value="12" /></stats></item_template>
  <item_template item_id="3" name="Amulet" slot="Head2" type="Special" max_stack="1"><stats><stat name="MAX_HP" value="50" /></stats></item_template>)",
    R"(<effect_template name="Rested" maxTime="60"><stat value="1.5" stat="SPEED_RUN" isMult="true" /></effect_template>)");

std::int16_t g_island = 0;
// Install is given the address of this free function, which has no access to the fixture, so the
// island number it returns lives at namespace scope.
std::int16_t currentIsland() {
    return g_island;
}

class LoadTest : public ::testing::Test {
protected:
    LoadTest() { CurrentIsland::Install(&currentIsland); }
    ~LoadTest() override {
        // This body runs before `env` is destroyed, so the hub is torn down with the island source
        // already removed. Resetting the number lets the next test start on island 0.
        CurrentIsland::Install(nullptr);
        g_island = 0;
    }
    PlayerFixture env{kItems};
    MyPlayer& hub() { return env.hub(); }

    /// A record as a current build writes it.
    static SaveLoad modern() {
        SaveLoad r;
        r.version = 460;
        r.playerPos = SavePlayerPos{};
        // The same id keys the bed entry below, so the bed is found when the current island is 2.
        r.playerPos->islandId = 2;
        (*r.playerPos->bedPositions)[2] = {5, 6, 7};
        r.diePosition = {1, 0, 1};
        // Differs on purpose from the per-island bed (5, 6, 7), so a test can tell which of the
        // two Load used.
        r.bedPosition = {9, 9, 9};
        r.playerPosition = {10, 11, 12};
        r.playerRotation = {0, 0.5f, 0, 0.5f};
        // The second number of each entry is the stack's object id, here 4, 9 and 2. Quick slots
        // refer to stacks by that id, not by the template id that comes first.
        r.PlayerItems =
            std::vector<SavePlayerItems>{{1, 4, 7, 0, false}, {2, 9, 1, 30, true}, {3, 2, 1, 0, true}};
        // 9 and 4 name stacks that exist, 77 names none and 0 is an empty slot. After loading,
        // only the 77 has become 0; the other slots keep their places.
        r.fastItems = std::vector<std::int32_t>{9, 77, 0, 4, 0, 0};
        r.playerSkills = std::vector<PlayerSkill>(3);
        (*r.playerSkills)[1].active = true;
        r.BagSize = 30;
        r.currentHour = 18.5f;
        r.playerStatistic->time = 3600;
        r.playerStatistic->Deads = 2;
        r.playerStatsArray->playerStats = std::map<StatEnum, float>{{StatEnum::HP, 40}, {StatEnum::FOOD, 55}};
        // The name has to match an effect template in the item table for the buff to be restored.
        // 25 is the time left, less than the template's 60, so a restarted buff would show.
        r.playerStatsArray->effects = std::vector<StatEffectSave>{{std::string("Rested"), 25}};
        r.customization = Customization{std::string("Ann"), 2, 3};
        r.gameDifficult = SaveGameDifficult{};
        r.gameDifficult->difficult = Difficult::HARD;
        DropBox bag;
        bag.id = 3;
        bag.islandId = 2;
        bag.items = std::vector<SavePlayerItems>{{1, 0, 5, 0}};
        r.boxs = std::map<std::int32_t, DropBox>{{3, bag}};
        DropBox chest;
        chest.id = 500;
        chest.items = std::vector<SavePlayerItems>{{1, 0, 2, 0}};
        r.chests = std::map<std::int32_t, DropBox>{{500, chest}};
        // The cast through decltype builds the field's own type from a plain number. The three
        // values cover two started tutorials (2 and 3) and one not started (-1).
        r.HuntQuestTutorialStep = decltype(r.HuntQuestTutorialStep)(2);
        r.AppleQuestTutorialStep = decltype(r.AppleQuestTutorialStep)(3);
        r.RopeQuestTutorialStep = decltype(r.RopeQuestTutorialStep)(-1);
        return r;
    }
};

TEST_F(LoadTest, AModernRecordFillsEveryPartOfTheHub) {
    // Beds are looked up by the current island, so this has to be 2 for the record's bed to be
    // returned.
    g_island = 2;
    PlayerBus bus;
    // The sky object must be there before Load, which hands the stored hour on to it.
    auto* sky = env.h->createObject("sun")->addComponent<AtmosphereCreator>();
    SaveLoad r = modern();
    hub().Load(r);

    EXPECT_TRUE(hub().loaded);
    EXPECT_EQ(hub().playerPos.islandId, 2);
    EXPECT_EQ(hub().bedPosition(), glm::vec3(5, 6, 7)) << "a record that saw an island keeps its beds";
    EXPECT_EQ(hub().diePosition, glm::vec3(1, 0, 1));
    EXPECT_EQ(hub().savePosition, glm::vec3(10, 11, 12));
    EXPECT_EQ(hub().bag.size, 30);
    ASSERT_EQ(hub().items.Items.size(), 3u);
    EXPECT_EQ(hub().fastItems, (FastItems{9, 0, 0, 4, 0, 0})) << "a quick slot naming no stack is emptied";
    // Ids 2, 4 and 9 are taken by the loaded stacks, so 3 is free to give out.
    EXPECT_EQ(hub().GetNewObjectId(), 3) << "ids in use come from the loaded stacks";
    EXPECT_TRUE(hub().skills.GetSkillActive(SkillsEnum::Heal));
    EXPECT_EQ(sky->currentHour, 18.5f);
    EXPECT_EQ(hub().statistic.time, 3600);
    EXPECT_EQ(hub().difficult.difficult, Difficult::HARD);
    EXPECT_EQ(hub().customization.charName, "Ann");
    EXPECT_EQ(env.scene.looks, 1);
    EXPECT_EQ(hub().dropBox.idPool, (std::vector<int>{3}));
    // The chest has one entry with a quantity of 2, so the count of 1 is of stacks, not of single
    // items.
    EXPECT_EQ(hub().playerChest.GetItemsCount(500), 1);
    // Stats: equipment recomputed without rescaling what was stored; the buff is back.
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::MAX_HP), 150);
    // HP stays at the stored 40. Had putting on the amulet scaled it with MAX_HP from 100 to 150,
    // it would read 60.
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::HP), 40);
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::ATTACK), 12);
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::SPEED_RUN), 1.5f);
    ASSERT_EQ(hub().stats.buffList.size(), 1u);
    EXPECT_EQ(hub().stats.buffList[0]->timeLeft, 25);
    // Alive: the death pose is cleared and no death is raised.
    EXPECT_FALSE(hub().isDead);
    // Exactly one pose call is expected, with false, even though the player was never dead in this
    // hub.
    EXPECT_EQ(env.scene.poses, (std::vector<bool>{false}));
    EXPECT_TRUE(bus.deaths.empty());
    // Tutorials started before the save count as finished.
    EXPECT_EQ(hub().tutorial.HuntQuestTutorialStep, TutorialManager::HuntEnd);
    EXPECT_EQ(hub().tutorial.AppleQuestTutorialStep, TutorialManager::AppleEnd);
    EXPECT_EQ(hub().tutorial.RopeQuestTutorialStep, TutorialManager::None);
}

TEST_F(LoadTest, WhatTheNextRecordLacksIsNotCarriedOverFromTheGameBefore) {
    SaveLoad a = modern();
    a.unlocks = std::vector<ItemUnlockManager::ItemUnlockSave>{{1, 3, 0}};
    hub().Load(a);
    ASSERT_EQ(hub().playerChest.GetItemsCount(500), 1);
    // The unlock list belongs to a singleton outside the hub. Checking that it holds an entry now
    // gives meaning to the later check that it is empty.
    ASSERT_EQ(ItemUnlockManager::Instance().GetSaveList().size(), 1u);
    SaveLoad b; // another slot, saved without chests, unlocks or difficulty
    hub().Load(b);
    EXPECT_EQ(hub().playerChest.GetItemsCount(500), 0);
    EXPECT_TRUE(hub().playerChest.boxs.empty());
    EXPECT_TRUE(ItemUnlockManager::Instance().GetSaveList().empty());
    // The first record set HARD, so EASY shows that a record without a difficulty puts the default
    // back instead of leaving the old value.
    EXPECT_EQ(hub().difficult.difficult, Difficult::EASY);
}

TEST_F(LoadTest, ALegacyRecordIsUpgradedFromItsTopLevelMembers) {
    SaveLoad r;
    r.bedPosition = {3, 4, 5};
    r.diePosition = {7, 0, 7};
    // A default record already contains the statistic and stats sub-records, so they are removed
    // here to make Load fall back on the top-level members.
    r.playerStatistic.reset();
    r.time = 3600;
    r.DaysCount = 2;
    r.Kills = 5;
    r.playerStatsArray.reset();
    r.BagSize = 25;
    // Any island other than 0 will do: the old bed is stored under key 0, yet must be returned
    // while the player stands on island 4.
    g_island = 4;
    hub().Load(r);

    EXPECT_EQ(hub().playerPos.diePosition, SerializableVector3(7, 0, 7));
    ASSERT_TRUE(hub().playerPos.bedPositions);
    EXPECT_EQ(hub().playerPos.bedPositions->at(0), SerializableVector3(3, 4, 5));
    EXPECT_EQ(hub().bedPosition(), glm::vec3(3, 4, 5))
        << "island id 0: the legacy bed is the current island's";
    EXPECT_EQ(hub().statistic.time, 3600);
    EXPECT_EQ(hub().statistic.daysCount, 2);
    EXPECT_EQ(hub().statistic.Kills, 5);
    SaveLoad next;
    // Saving straight after loading proves that the upgraded values are in the hub itself and
    // reach the new sub-record.
    hub().FillSave(next);
    ASSERT_TRUE(next.playerStatistic) << "the next save writes the upgrade";
    EXPECT_EQ(next.playerStatistic->time, 3600);
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::HP), 100) << "no stats sub-record loads full";
    EXPECT_TRUE(hub().items.Items.empty());
    EXPECT_EQ(hub().fastItems, FastItems{});
    EXPECT_EQ(hub().skills.GetSkillEnergy(SkillsEnum::Fireboll), 150) << "no skills: the defaults";
    EXPECT_TRUE(hub().dropBox.boxes.empty());
    EXPECT_EQ(env.tutorial.questSteps, (std::vector<int>{TutorialManager::ApplePressQuestMenu}));
}

TEST_F(LoadTest, ARecordSavedDeadLoadsDeadWithoutCountingTheDeathAgain) {
    PlayerBus bus;
    SaveLoad r = modern();
    // Replaces the whole map, so HP 0 is the only stored stat and the sole sign of death in the
    // record.
    r.playerStatsArray->playerStats = std::map<StatEnum, float>{{StatEnum::HP, 0}};
    // Three loads into one hub make a wrongly counted death add up: the stored 2 would become 3 or
    // more.
    for (int load = 0; load < 3; ++load) {
        // Each round loads its own copy, so whatever Load may change in a record cannot affect the
        // next round.
        SaveLoad copy = r;
        hub().Load(copy);
        EXPECT_TRUE(hub().isDead);
        EXPECT_EQ(hub().statistic.Deads, 2) << "load " << load;
        EXPECT_EQ(env.service.Deads, 0);
    }
    // Each load raises one death event with the reason `no`, so listeners react although neither
    // counter moves.
    EXPECT_EQ(bus.deaths, (std::vector<PlayerDeathReason>(3, PlayerDeathReason::no)))
        << "the death panel opens";
    EXPECT_EQ(env.scene.poses, (std::vector<bool>(3, true)));
    // Coming back to life from there counts nothing extra either.
    hub().AddHP(-5, PlayerDeathReason::Wound);
    // Damage to a player who is already dead is not a second death.
    EXPECT_EQ(hub().statistic.Deads, 2);
}

TEST_F(LoadTest, BadNumbersFromAFileDoNotReachTheStats) {
    SaveLoad r = modern();
    r.playerStatsArray->playerStats =
        std::map<StatEnum, float>{{StatEnum::HP, std::numeric_limits<float>::quiet_NaN()},
                                  {StatEnum::FOOD, std::numeric_limits<float>::infinity()}};
    r.BagSize = -4;
    // Forty entries against six quick slots: the first six are kept and the rest ignored.
    r.fastItems = std::vector<std::int32_t>(40, 9);
    // One stored skill is fewer than the three that exist; the remaining ones must keep their
    // defaults, such as energy 50 for Speed.
    r.playerSkills = std::vector<PlayerSkill>(1);
    hub().Load(r);
    // The NaN is replaced by the full value, and full is 150 here because the amulet's 50 is
    // already in MAX_HP. Infinite FOOD likewise ends at its full 100.
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::HP), 150);
    EXPECT_FLOAT_EQ(hub().stats.GetStatValue(StatEnum::FOOD), 100);
    EXPECT_FALSE(hub().isDead);
    EXPECT_EQ(hub().bag.size, Bag::MIN_SIZE);
    EXPECT_EQ(hub().fastItems, (FastItems{9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(hub().skills.GetSkillAll(), 3);
    EXPECT_EQ(hub().skills.GetSkillEnergy(SkillsEnum::Speed), 50);

    // The sky hour: brought into the day, and a stored value that is not a number is dropped.
    auto* sky = env.h->createObject("sun")->addComponent<AtmosphereCreator>();
    // Hours wrap by whole days into the range from 0 up to but not including 24: 30 - 24 = 6, -3 +
    // 24 = 21, and 24 becomes 0. NaN leaves the sky's own 9.
    for (auto [stored, loaded] : std::vector<std::pair<float, float>>{
             {30, 6}, {-3, 21}, {24, 0}, {std::numeric_limits<float>::quiet_NaN(), 9}}) {
        // Set again for each row, so the NaN row is seen to keep this value and not the result of
        // the row before.
        sky->currentHour = 9;
        r.currentHour = stored;
        hub().Load(r);
        EXPECT_FLOAT_EQ(sky->currentHour, loaded) << stored;
    }
}

TEST_F(LoadTest, TheSavedBagSizeIsHeldToWhatABagCanBe) {
    // Both limits are loaded exactly as well as exceeded, with 400 as a value in between that must
    // pass unchanged. The 32-bit extremes check that the clamp itself does not overflow.
    const std::vector<std::pair<std::int32_t, int>> cases = {{0, Bag::MIN_SIZE},
                                                             {Bag::MIN_SIZE, Bag::MIN_SIZE},
                                                             {400, 400},
                                                             {Bag::MAX_SIZE, Bag::MAX_SIZE},
                                                             {100000000, Bag::MAX_SIZE},
                                                             {INT32_MAX, Bag::MAX_SIZE},
                                                             {INT32_MIN, Bag::MIN_SIZE}};
    SaveLoad r = modern();
    for (auto [saved, loaded] : cases) {
        r.BagSize = saved;
        hub().Load(r);
        EXPECT_EQ(hub().bag.size, loaded) << saved;
    }
}

TEST_F(LoadTest, TutorialStepsMapToTheirEnds) {
    struct Case {
        int saved;
        int hunt, bonfire, rope, energy, dino;
    };
    // -1 means not started and stays -1. Any step from 0 on jumps to that tutorial's own end
    // number, so 0 and 3 give the same row.
    const std::vector<Case> cases = {{-1, -1, -1, -1, -1, -1}, {0, 5, 9, 2, 5, 8}, {3, 5, 9, 2, 5, 8}};
    for (const Case& c : cases) {
        SaveLoad r;
        r.HuntQuestTutorialStep = decltype(r.HuntQuestTutorialStep)(c.saved);
        r.BonfireQuestTutorialStep = decltype(r.BonfireQuestTutorialStep)(c.saved);
        r.RopeQuestTutorialStep = decltype(r.RopeQuestTutorialStep)(c.saved);
        r.EnergyQuestTutorialStep = decltype(r.EnergyQuestTutorialStep)(c.saved);
        r.DinoQuestTutorialStep = decltype(r.DinoQuestTutorialStep)(c.saved);
        r.AppleQuestTutorialStep = decltype(r.AppleQuestTutorialStep)(c.saved);
        hub().Load(r);
        const TutorialManager& t = hub().tutorial;
        EXPECT_EQ(t.HuntQuestTutorialStep, c.hunt);
        EXPECT_EQ(t.BonfireQuestTutorialStep, c.bonfire);
        EXPECT_EQ(t.RopeQuestTutorialStep, c.rope);
        EXPECT_EQ(t.EnergyQuestTutorialStep, c.energy);
        EXPECT_EQ(t.DinoQuestTutorialStep, c.dino);
        // The apple tutorial has a different rule: step 0 stays 0, while 3 becomes its end, 10.
        EXPECT_EQ(t.AppleQuestTutorialStep, c.saved == 3 ? 10 : c.saved) << "apple at " << c.saved;
    }
}

TEST_F(LoadTest, BedsAreKeptPerIsland) {
    g_island = 1;
    // With no bed stored for the island, the getter returns the origin.
    EXPECT_EQ(hub().bedPosition(), glm::vec3(0, 0, 0));
    hub().bedPosition({1, 2, 3});
    g_island = 2;
    hub().bedPosition({4, 5, 6});
    // A second bed on the same island replaces the first, so two entries remain at the end, not
    // three.
    hub().bedPosition({7, 8, 9});
    EXPECT_EQ(hub().bedPosition(), glm::vec3(7, 8, 9));
    g_island = 1;
    EXPECT_EQ(hub().bedPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hub().playerPos.bedPositions->size(), 2u);
}

TEST_F(LoadTest, ANewGameReplacesTheHub) {
    MyPlayer* old = &hub();
    // Gives the old hub something to lose, so the empty item list below proves a real replacement.
    old->AddItem("Stick", 3, true);
    MyPlayer::NewGame();
    // The old pointer is used only for its address; it must not be dereferenced once NewGame has
    // run.
    EXPECT_NE(&MyPlayer::instance(), old);
    EXPECT_TRUE(MyPlayer::instance().loaded);
    EXPECT_TRUE(MyPlayer::instance().items.Items.empty());
    EXPECT_EQ(MyPlayer::instance().bag.size, 25);
    EXPECT_FALSE(MyPlayer::instance().inMenu());
}

TEST_F(LoadTest, StartKitsGiveTheirItems) {
    const std::string kit = playerItemTable(R"(
      <item_template item_id="1" name="Rope" type="Resource" max_stack="10" />
      <item_template item_id="2" name="Rock" type="Resource" max_stack="10" />
      <item_template item_id="3" name="Stick" type="Resource" max_stack="10" />
      <item_template item_id="4" name="StoneAxe" slot="RightArm" type="Axe" max_stack="1" durability="10" />)");
    // New text under the same asset name takes the place of the fixture's item table. The parsed
    // templates are kept apart from it, so they are cleared on the next line to make the kit be
    // read.
    env.h->assets().provideText("data/items", kit);
    ParseObjects::instance().clearAll();
    hub().AddStartItemsTutorial();
    EXPECT_EQ(env.counts(), (std::vector<int>{1, 2, 1}));
    // Starts from an empty hub again, so the axe counted below can only come from the second kit.
    MyPlayer::NewGame();
    hub().AddStartItemsNoTutorial();
    EXPECT_EQ(hub().items.GetItemCountByTemplateId("StoneAxe"), 1);
}

} // namespace
