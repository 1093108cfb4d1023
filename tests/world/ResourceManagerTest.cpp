/*
 * Checks how resources lose their amount, despawn and come back. An object's first request creates
 * a record with its starting amount, hits lower it, and a used-up object gets a despawn record
 * holding its id, due time and island. A check against the play clock removes due records of the
 * current island and announces the respawn on the event bus. Permanent despawns also go to a
 * device file that later runs merge in. The hub, the player and the bus are global, so the fixture
 * resets the first two around each test.
 */
#include "world/ResourceManager.h"
#include "world/DespawnedResCollection.h"
#include "base/ResourcesTemplate.h"
#include "world/SpawnResourceController.h"
#include "base/UniqueObject.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "base/LoadSaveHelper.h"

#include "engine/random/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// The resource messages of the bus, in order.
struct ResourceBus {
    std::vector<int> spawned, despawned;
    std::vector<EventAttackObject> attacked;
    // The bus keeps the address of this object, so it must stay in place and unregister the same
    // three handlers before it dies.
    ResourceBus() {
        Events::instance().AddListener(this, &ResourceBus::spawn);
        Events::instance().AddListener(this, &ResourceBus::despawn);
        Events::instance().AddListener(this, &ResourceBus::attack);
    }
    ~ResourceBus() {
        Events::instance().RemoveListener(this, &ResourceBus::spawn);
        Events::instance().RemoveListener(this, &ResourceBus::despawn);
        Events::instance().RemoveListener(this, &ResourceBus::attack);
    }
    void spawn(const EventResourceSpawn& e) { spawned.push_back(e.objectUniqueId); }
    void despawn(const EventResourceDespawn& e) { despawned.push_back(e.objectUniqueId); }
    void attack(const EventAttackObject& e) { attacked.push_back(e); }
};

// The upper bound max is exclusive unless it equals min. The respawn delay is in units of the play
// clock, and 0 means the object never comes back.
ResourcesTemplate kind(int id, int min, int max, int respawn, bool despawn = true) {
    ResourcesTemplate k;
    k.resource_id = id;
    k.name = "Kind" + std::to_string(id);
    k.count_min = min;
    k.count_max = max;
    k.respawn = respawn;
    k.despawn = despawn;
    return k;
}

class ResourceManagerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the listeners leave the bus before the engine
    // goes.
    engine::testing::Harness h;
    ResourceBus bus;
    ResourceManagerTest() {
        ParseObjects::instance().clearAll();
        MyPlayer::NewGame();
    }
    ~ResourceManagerTest() override {
        // Pending writes finish before the hub is cleared, so a save begun by one test does not
        // run on into the next.
        Verdane::LoadSaveHelper::WaitForWrites();
        MyPlayer::NewGame();
        ParseObjects::instance().clearAll();
    }
    // Fetched anew on each use, because clearing the hub in the middle of a test puts another
    // manager in place.
    ResourceManager& manager() { return ResourceManager::Instance(); }
    UniqueObject* object(int uniqueId) {
        auto* u = h->createObject("Resource")->addComponent<UniqueObject>();
        u->uniqueId = uniqueId;
        return u;
    }
    // Hits the object until it is used up; true when it despawned.
    bool useUp(UniqueObject& o, const ResourcesTemplate& k) {
        // An object that is already despawned has no record to hit, which counts as not despawning
        // now.
        ResourcesTemplateAction* a = manager().GetResourceCount(o.uniqueId, k);
        if (!a) return false;
        // One hit for the whole remaining amount brings the record to exactly zero.
        manager().DoAction(a, k.name, float(a->count));
        return manager().CheckDespawn(o, *a, k);
    }
};

} // namespace

TEST_F(ResourceManagerTest, FreshAmountsStayBelowTheUpperBoundAndHitsLoseTheirFraction) {
    const ResourcesTemplate k = kind(3, 3, 5, 0);
    // The fixed seed makes the draws repeatable, and 200 objects are plenty for both possible
    // amounts, 3 and 4, to turn up.
    engine::Random random(3);
    std::set<int> starts;
    for (int id = 0; id < 200; ++id)
        starts.insert(manager().GetResourceCount(id, k, random)->count);
    EXPECT_EQ(starts, (std::set<int>{3, 4}));
    // The same object keeps its record; a kind with equal bounds always starts with that amount.
    EXPECT_EQ(manager().GetResourceCount(0, k), manager().GetResourceCount(0, k));
    // With bounds 7 and 7 an exclusive upper bound would leave nothing to draw, so this case
    // yields 7 itself.
    EXPECT_EQ(manager().GetResourceCount(500, kind(4, 7, 7, 0))->count, 7);

    ResourcesTemplateAction* a = manager().GetResourceCount(500, kind(4, 7, 7, 0));
    // The damage is cut to a whole number before it is subtracted: 2.9 becomes 2, and 7 - 2 leaves
    // 5.
    EXPECT_TRUE(manager().DoAction(a, "Tree", 2.9f));
    EXPECT_EQ(a->count, 5);
    ASSERT_EQ(bus.attacked.size(), 1u);
    EXPECT_EQ(bus.attacked[0].curValue, 5);
    EXPECT_EQ(bus.attacked[0].maxValue, 7);
    EXPECT_EQ(bus.attacked[0].objectType, AttackObjectType::resource);
    EXPECT_FALSE(manager().DoAction(nullptr, "Tree", 1));
}

TEST_F(ResourceManagerTest, TheSameIdOnAnotherIslandIsAnotherObject) {
    const ResourcesTemplate k = kind(3, 9, 9, 600);
    // Records are keyed by island and id together. The new game stands on island 0, so neither
    // this nearly used-up record nor the despawn below may touch its objects.
    manager().resourceAction.emplace(std::make_pair(1, 42), ResourcesTemplateAction(1));
    manager().despawnResource.push_back({43, 5000, 1});
    ResourcesTemplateAction* here = manager().GetResourceCount(42, k);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(here->count, 9) << "island 0's object 42 is not island 1's";
    EXPECT_NE(manager().GetResourceCount(43, k), nullptr) << "despawned on island 1 only";
}

TEST_F(ResourceManagerTest, AUsedUpResourceComesBackOnThePlayClockOnlyOnItsIsland) {
    const ResourcesTemplate k = kind(7, 2, 2, 600);
    UniqueObject* tree = object(7000001);
    // The due time is the clock at the despawn plus the delay: 1000 + 600 = 1600.
    MyPlayer::instance().statistic.time = 1000;
    ResourcesTemplateAction* a = manager().GetResourceCount(tree->uniqueId, k);
    // One of two units goes, so the object still stands; the next call takes the last one.
    manager().DoAction(a, k.name, 1);
    EXPECT_FALSE(manager().CheckDespawn(*tree, *a, k));
    EXPECT_TRUE(useUp(*tree, k));
    EXPECT_EQ(bus.despawned, (std::vector<int>{7000001}));
    EXPECT_EQ(manager().despawnResource, (std::vector<ResourceDespawed>{{7000001, 1600, 0}}));
    EXPECT_EQ(manager().GetResourceCount(tree->uniqueId, k), nullptr) << "a dissolving object yields nothing";
    manager().despawnResource.push_back({7000002, 1000, 1}); // due, but on another island

    manager().CheckResources(1599);
    EXPECT_TRUE(bus.spawned.empty());
    // The due time itself counts as reached, so 1600 brings the object back where 1599 did not.
    manager().CheckResources(1600);
    EXPECT_EQ(bus.spawned, (std::vector<int>{7000001}));
    EXPECT_EQ(manager().despawnResource, (std::vector<ResourceDespawed>{{7000002, 1000, 1}}));
    EXPECT_EQ(manager().GetResourceCount(tree->uniqueId, k)->count, 2) << "a fresh amount after the respawn";
}

TEST_F(ResourceManagerTest, AKindThatStaysKeepsYieldingBelowZero) {
    const ResourcesTemplate k = kind(2, 1, 1, 300, false);
    UniqueObject* bush = object(2000001);
    ResourcesTemplateAction* a = manager().GetResourceCount(bush->uniqueId, k);
    for (int i = 0; i < 3; ++i) {
        // The amount is not held at zero: 1 - 3 gives -2, and each hit still succeeds because this
        // kind has despawn switched off.
        ASSERT_TRUE(manager().DoAction(a, k.name, 1));
        EXPECT_FALSE(manager().CheckDespawn(*bush, *a, k));
    }
    EXPECT_EQ(a->count, -2);
    EXPECT_TRUE(manager().despawnResource.empty());
}

TEST_F(ResourceManagerTest, APermanentDespawnReachesTheDeviceFileAndEverySlotAfter) {
    const ResourcesTemplate crystal = kind(9, 1, 1, 0);
    UniqueObject* rock = object(9000004);
    ASSERT_TRUE(useUp(*rock, crystal));
    // A due time of 0 marks a record that never expires.
    EXPECT_EQ(manager().despawnResource, (std::vector<ResourceDespawed>{{9000004, 0, 0}}));
    // The file must be complete before the hub is dropped, since the next run reads it back.
    Verdane::LoadSaveHelper::WaitForWrites();

    // Another slot in a later run: a new hub, the file read afresh.
    ParseObjects::instance().clearAll();
    MyPlayer::NewGame();
    // The slot repeats the permanent record from the file and lists object 5 twice on island 0.
    // Merging keeps one permanent record and the first entry for 5, while the entry on island 2
    // stays because the island is part of the identity.
    manager().SetDespawed({{9000004, 0, 0}, {5, 300, 0}, {5, 900, 0}, {5, 300, 2}});
    // With room for 16 records the list has no need to grow, so a changed address would mean that
    // the merge built a new list.
    manager().despawnResource.reserve(16);
    const ResourceDespawed* memory = manager().despawnResource.data();
    const auto merged = manager().GetDespawed();
    EXPECT_EQ(merged, (std::vector<ResourceDespawed>{{9000004, 0, 0}, {5, 300, 0}, {5, 300, 2}}));
    EXPECT_EQ(manager().GetDespawed(), merged) << "merging again adds nothing";
    EXPECT_EQ(manager().despawnResource.data(), memory) << "each save merges in the list's own memory";
    // The new game drops the slot's own records; the permanent one returns from the device file.
    MyPlayer::NewGame();
    EXPECT_EQ(manager().GetDespawed(), (std::vector<ResourceDespawed>{{9000004, 0, 0}}));
    // Records that never expire stay through every check.
    manager().CheckResources(1'000'000);
    EXPECT_FALSE(manager().isNotDespawned(9000004));
}

TEST_F(ResourceManagerTest, RunTimeResourcesLeaveNoRecordAndTheirIdsAreNotReused) {
    const ResourcesTemplate k = kind(1, 1, 1, 300);
    // The island's spawner hands run-time ids out from the hub's manager and lists the objects.
    auto* spawner = h->createObject("Spawner")->addComponent<SpawnResourceController>();
    UniqueObject* first = object(0);
    UniqueObject* second = object(0);
    // This record belongs to island 3, yet it has to go as well: run-time ids are handed out
    // afresh and would otherwise meet an old despawn.
    manager().despawnResource.push_back({999001, 50, 3});
    // Ids are given in call order from 999000, replacing the 0 set on creation.
    first->SetDynamicId();
    second->SetDynamicId();
    EXPECT_EQ(first->uniqueId, 999000);
    EXPECT_EQ(second->uniqueId, 999001);
    EXPECT_TRUE(manager().despawnResource.empty()) << "an old record of a reused run-time id goes";
    EXPECT_EQ(spawner->GetObjectsById(999001), second);

    EXPECT_TRUE(useUp(*first, k));
    EXPECT_TRUE(manager().despawnResource.empty());
    UniqueObject* third = object(0);
    third->SetDynamicId();
    // The number moves on to 999002 although the object with 999000 is used up, so a late
    // reference to the old id cannot hit a new object.
    EXPECT_EQ(third->uniqueId, 999002);
}

TEST(ResourceManagerRules, RemovingAKindTakesItsWholeIdRange) {
    std::vector<ResourceDespawed> list = {{6999999, 1, 0}, {7000000, 1, 0}, {7999999, 1, 0}, {8000000, 1, 0}};
    // Kind 7 owns the ids 7000000 to 7999999, both ends included; the neighbours on either side
    // stay.
    ResourceManager::RemoveType(list, 7);
    EXPECT_EQ(list, (std::vector<ResourceDespawed>{{6999999, 1, 0}, {8000000, 1, 0}}));
    ResourceManager::RemoveType(list, 2147); // the range lies past int32: nothing matches, nothing overflows
    EXPECT_EQ(list.size(), 2u);
}
