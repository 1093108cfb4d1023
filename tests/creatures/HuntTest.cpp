#include "CreatureFixture.h"

#include "creatures/NPCCollection.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

namespace {

using creaturetest::CreatureWorld;

/// The player's melee hit as the hub delivers it to a creature: the attack message, the ledger's
/// health, and on the kill the removal and the loot paid into the inventory.
bool hit(AnimalObject* a, float damage) {
    AnimalLedger& ledger = AnimalLedger::Instance();
    AttackAnimal* record = ledger.GetAnimal(a->uniqueId, a->typeId);
    if (!record) return false;
    Events::instance().Raise(EventAttackUniqueObject(a));
    if (BattleDetector* b = BattleDetector::Instance()) b->OnPlayerAttacking();
    if (!ledger.Attack(record, damage, "")) {
        CreatureWorld::ai(a)->OnAttacked();
        return false;
    }
    const AnimalLoot loot = ledger.AddItem(*record);
    ledger.Remove(a->uniqueId);
    MyPlayer::instance().AddItem(loot.items, false);
    return true;
}

} // namespace

// A hunt from the first hit to the creature's return: it runs, it dies on the killing blow and
// lies until its body goes, its meat is in the bag, it stays away while its despawn record is
// due and comes back at full health at the first respawn check after its respawn time.
TEST(Hunt, hitBattleKillLootAndRespawn) {
    CreatureWorld w;
    const int id = 1017000001;
    AnimalObject* a = w.spawn("Litopterna", {0, 0, 0}, id);
    const NPCTemplate* t = ParseObjects::instance().npcs()->GetTemplateById(1017);
    w.harness.frames(10);
    w.putPlayer({3, 0, 0});
    w.noticed(a);
    NPCAnimalController* c = CreatureWorld::ai(a);
    const int meatBefore = MyPlayer::instance().items.GetItemCountByTemplateId("RawMeat");

    EXPECT_FALSE(hit(a, 30));
    EXPECT_TRUE(c->inBattle);
    EXPECT_TRUE(w.battle->inBattle());
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(id, 1017)->hp, 50);
    // Stunned for a moment, then it runs from the hunter.
    const glm::vec3 hitAt = a->transform().position();
    ASSERT_TRUE(w.harness.runScaledSeconds(4));
    EXPECT_GT(CreatureWorld::ground(a->transform().position(), hitAt), 3);

    EXPECT_FALSE(hit(a, 30));
    EXPECT_TRUE(hit(a, 30));
    EXPECT_EQ(c->state, AnimalState::DIE);
    EXPECT_TRUE(c->isDie);
    EXPECT_FALSE(hit(a, 30)) << "a dead creature takes no more hits";
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("RawMeat"), meatBefore + 2);

    // The body lies for its despawn delay, then goes.
    ASSERT_TRUE(w.harness.runScaledSeconds(float(t->properties.despawn_delay) - 1));
    EXPECT_TRUE(a->gameObject().activeSelf());
    ASSERT_TRUE(w.harness.runScaledSeconds(2));
    EXPECT_FALSE(a->gameObject().activeSelf());

    // Still away while the record waits; back at the first check after its time.
    MyPlayer::instance().statistic.time = t->properties.respawn_time - 10;
    ASSERT_TRUE(w.harness.runScaledSeconds(6));
    EXPECT_FALSE(a->gameObject().activeSelf());
    MyPlayer::instance().statistic.time = t->properties.respawn_time;
    ASSERT_TRUE(w.harness.runScaledSeconds(6));
    ASSERT_TRUE(a->gameObject().activeSelf());
    ASSERT_TRUE(w.harness.runScaledSeconds(1));
    EXPECT_FALSE(c->isDie);
    EXPECT_NE(c->state, AnimalState::DIE);
    EXPECT_EQ(AnimalLedger::Instance().GetAnimal(id, 1017)->hp, t->stats.max_hp);
}

// A killed creature whose cell loads later is hidden at once; a slot load shows the creatures
// killed in the old state and hides those killed in the new one.
TEST(Hunt, spawnControllerHidesWhatTheLedgerHasKilled) {
    CreatureWorld w;
    AnimalObject* a = w.spawn("Compsognathus", {0, 0, 0}, 11);
    AnimalObject* b = w.spawn("Compsognathus", {20, 0, 0}, 12);
    w.harness.frames(3);
    AnimalLedger::Instance().SetDespawed({ResourceDespawed(12, 9999, 0)});
    DespawnedObjects::Animals().HideDespawned();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    DespawnedObjects::Animals().ShowDespawned();
    EXPECT_TRUE(b->gameObject().activeSelf());
    // The cell unloads and loads again: the fresh copy of a killed id is hidden as it is listed.
    SpawnAnimalController::Instance()->RemoveObject(b);
    AnimalObject* again = w.spawn("Compsognathus", {40, 0, 0}, 12);
    EXPECT_FALSE(again->gameObject().activeSelf());
}
