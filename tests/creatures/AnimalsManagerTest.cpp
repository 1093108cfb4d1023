/*
 * Follows creatures through the ledger: GetAnimal makes a health record, Attack lowers it, Remove
 * puts the creature on the despawn list with its return time, and CheckSpawn brings back those
 * that are due. Drops and the battle flag are tested separately at the end. Ledger, player and
 * event bus are shared objects, so the fixture resets the state it relies on and records spawn and
 * despawn events. Play time and island are set by hand, which makes the return times exact.
 */
#include "creatures/AnimalLedger.h"
#include "creatures/BattleDetector.h"
#include "creatures/NPCCollection.h"

#include "base/RouletteAwards.h"
#include "player/MyPlayer.h"
#include "base/CurrentIsland.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The island is supplied through a plain function, which cannot capture a fixture, so the value it
// returns is kept in a global.
std::int16_t g_island = 0;
std::int16_t island() {
    return g_island;
}

class Ledger : public ::testing::Test {
protected:
    void SetUp() override {
        ParseObjects::instance().clearAll();
        MyPlayer::NewGame();
        ledger.SetDespawed({});
        ledger.ClearHealth();
        g_island = 0;
        CurrentIsland::Install(&island);
        // Makes this ledger the one behind DespawnedObjects::Animals(), which the slot test reads.
        DespawnedObjects::InstallAnimals(&ledger);
        Events::instance().AddListener(this, &Ledger::onSpawn);
        Events::instance().AddListener(this, &Ledger::onDespawn);
    }
    void onSpawn(const EventAnimalSpawn& e) { spawned.push_back(e.objectUniqueId); }
    void onDespawn(const EventAnimalDespawn& e) { despawned.push_back(e.objectUniqueId); }
    void TearDown() override {
        // The bus holds pointers to this fixture, so both handlers have to go before it is
        // destroyed.
        Events::instance().RemoveListener(this, &Ledger::onSpawn);
        Events::instance().RemoveListener(this, &Ledger::onDespawn);
        CurrentIsland::Install(nullptr);
        ledger.SetDespawed({});
        ledger.ClearHealth();
    }
    void playTime(std::int64_t t) { MyPlayer::instance().statistic.time = t; }

    engine::testing::Harness h;
    AnimalLedger& ledger = AnimalLedger::Instance();
    std::vector<int> spawned, despawned;
};

} // namespace

TEST_F(Ledger, hitsLowerWholeNumbersAndTheThirdKills) {
    AttackAnimal* a = ledger.GetAnimal(1007000001, 1007);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->hp, 60);
    EXPECT_EQ(ledger.GetAnimal(1007000001, 1007), a) << "one record per creature";
    // The second argument selects the template. An unknown one gives null, so callers must check
    // before using the record.
    EXPECT_EQ(ledger.GetAnimal(5, 4242), nullptr) << "no template, no record";
    // Damage counts in whole points: 4.7 takes 4, which leads from 10 to 6, 2 and -2. The hit that
    // goes below zero returns true, and the health is not raised back to zero.
    a->hp = 10;
    EXPECT_FALSE(ledger.Attack(a, 4.7f, ""));
    EXPECT_EQ(a->hp, 6);
    EXPECT_FALSE(ledger.Attack(a, 4.7f, ""));
    EXPECT_EQ(a->hp, 2);
    EXPECT_TRUE(ledger.Attack(a, 4.7f, ""));
    EXPECT_EQ(a->hp, -2);
    a->hp = 5;
    EXPECT_FALSE(ledger.Attack(a, 0.9f, "")) << "below one point nothing is lost";
    EXPECT_EQ(a->hp, 5);
    // A missing record is accepted and counts as no kill.
    EXPECT_FALSE(ledger.Attack(nullptr, 100, ""));
}

// A kill at play time 1000 with a respawn time of 300 comes back at the first check at or after
// 1300, and only on its own island; meanwhile it has no health record.
TEST_F(Ledger, killedCreatureReturnsOnItsIslandWhenDue) {
    const int litopterna = 1017000001, other = 1017000002;
    ASSERT_NE(ledger.GetAnimal(litopterna, 1017), nullptr);
    playTime(1000);
    ledger.Remove(litopterna);
    EXPECT_EQ(despawned, std::vector<int>{litopterna});
    EXPECT_FALSE(ledger.isNotDespawned(litopterna));
    // While the creature is on the despawn list, no new record is made for it.
    EXPECT_EQ(ledger.GetAnimal(litopterna, 1017), nullptr);
    ASSERT_EQ(ledger.GetDespawed().size(), 1u);
    EXPECT_EQ(ledger.GetDespawed()[0].time, 1300);

    g_island = 1; // the player sails away; a kill there waits for its own island
    ledger.GetAnimal(other, 1017);
    ledger.Remove(other);
    EXPECT_TRUE(ledger.isNotDespawned(litopterna)) << "island 0's record does not hide island 1's objects";
    // 5000 is past both return times of 1300, yet only the kill made on island 1 comes back; the
    // other one stays on the list.
    ledger.CheckSpawn(5000);
    EXPECT_EQ(spawned, std::vector<int>{other});
    g_island = 0;
    ledger.CheckSpawn(1295);
    EXPECT_EQ(spawned.size(), 1u);
    ledger.CheckSpawn(1300);
    EXPECT_EQ(spawned, (std::vector<int>{other, litopterna}));
    EXPECT_TRUE(ledger.GetDespawed().empty());
    AttackAnimal* back = ledger.GetAnimal(litopterna, 1017);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 80) << "back at full health";
}

// The despawn list goes into the slot and comes back; health is not part of it.
TEST_F(Ledger, slotKeepsTheKillsButNotTheWounds) {
    AttackAnimal* hurt = ledger.GetAnimal(1, 1007);
    ledger.Attack(hurt, 20, "");
    ledger.GetAnimal(2, 1007);
    playTime(50);
    ledger.Remove(2);
    // Saved is a copy, standing on its own while the ledger is reset below. Its entry holds the
    // id, the return time 50 + 300 = 350 and the island.
    const std::vector<ResourceDespawed> saved = DespawnedObjects::Animals().GetDespawed();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], ResourceDespawed(2, 350, 0));

    // The game restarts: a fresh ledger state and the slot's list.
    ledger.ClearHealth();
    ledger.SetDespawed(saved);
    // The hit of 20 had left 40, and without a saved record the creature starts again from 60. The
    // killed one still has no record, because its entry came back with the list.
    EXPECT_EQ(ledger.GetAnimal(1, 1007)->hp, 60);
    EXPECT_EQ(ledger.GetAnimal(2, 1007), nullptr);
}

TEST_F(Ledger, dropsOfAKillComeFromTheListsThenTheKindsOwn) {
    // The lists offer one item or none and the gold has equal bounds, so the outcome does not
    // depend on the random draws. The empty list adds nothing.
    const NPCCollection t = *NPCCollection::LoadFromText(R"(<npc_templates>
        <npc_template npc_id="1" name="A"><list><drop_item name="L" amount="3" weight="2"/></list>
            <list/><drop_item name="D" amount="1"/><drop_gold min="4" max="4"/></npc_template></npc_templates>)");
    engine::Random random(3);
    const RouletteAwards bag = AnimalLedger::Drops(t.NPCs[0], random);
    ASSERT_EQ(bag.items.size(), 2u);
    EXPECT_EQ(bag.items[0].name, "L");
    EXPECT_EQ(bag.items[0].amount, 3);
    EXPECT_EQ(bag.items[1].name, "D");
    ASSERT_EQ(bag.moneys.size(), 1u);
    EXPECT_EQ(bag.moneys[0].amount, 4);
    // The hub's view of the same: the kind's drops by its name, then the record's extras.
    AttackAnimal* record = ledger.GetAnimal(1, 1013);
    ASSERT_NE(record, nullptr);
    // Extras are appended after the two drops of the kind, which puts Bone at index 2.
    record->additem = {{"Bone", 2}};
    const AnimalLoot loot = ledger.AddItem(*record);
    ASSERT_EQ(loot.items.size(), 3u);
    EXPECT_EQ(loot.items[0], (std::pair<std::string, std::int32_t>{"Chitin", 2}));
    EXPECT_EQ(loot.items[2], (std::pair<std::string, std::int32_t>{"Bone", 2}));
    EXPECT_EQ(loot.gold, 0);
}

// Two battle starts 4 s apart keep the flag up until 6 s after the second.
TEST(BattleDetectorTest, battleEndsSixSecondsAfterTheLastAttack) {
    engine::testing::Harness h;
    auto* b = h->createObject("Battle")->addComponent<BattleDetector>();
    EXPECT_FALSE(BattleDetector::InBattle());
    b->OnPlayerAttacking();
    EXPECT_TRUE(BattleDetector::InBattle());
    ASSERT_TRUE(h.runScaledSeconds(4));
    b->OnNPCAttacking();
    // 9.8 s after the start is well over six seconds from the first attack but under six from the
    // second, so the flag holds only if the second attack restarted the wait. The next 0.4 s pass
    // the end at 10 s.
    ASSERT_TRUE(h.runScaledSeconds(5.8));
    EXPECT_TRUE(b->inBattle());
    ASSERT_TRUE(h.runScaledSeconds(0.4));
    EXPECT_FALSE(b->inBattle());
}
