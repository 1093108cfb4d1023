/*
 * Tests the bookkeeping of a spawn controller: which objects it lists, hides, spawns and removes,
 * and when it runs its periodic check. A test subclass replaces the manager-facing hooks with a
 * set of ids and counters. Objects arrive either through a loaded world cell or directly through
 * AddObjects, and the results are read from the controller's list and from the counters.
 */
#include "StreamFixture.h"

#include "world/SpawnController.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <set>

using namespace worldtest;

namespace {

// A controller whose manager has the ids of `despawned` gone, and counts its checks.
struct TestController : SpawnController {
    // Must be filled before a cell loads, since the controller hides despawned objects as they
    // arrive.
    std::set<std::int32_t> despawned;
    int checks = 0;
    // Goes up and down with the hook calls, so 1 means added once and not yet removed.
    int listeners = 0;
    bool isDespawned(std::int32_t id) override { return despawned.count(id) > 0; }
    void CheckSpawn() override { ++checks; }
    void AddListener() override { ++listeners; }
    void RemoveListener() override { --listeners; }
};

} // namespace

TEST(SpawnControllerTest, ListsTheCellsObjectsOfItsKindAndHidesTheDespawnedOnes) {
    StreamScene s;
    auto* resources = s.harness->createObject("Resources")->addComponent<TestController>();
    auto* creatures = s.harness->createObject("Creatures")->addComponent<TestController>();
    creatures->spawnControllerType = UniqueObjectType::Animal;
    // Three palms and one raptor in cell (0, 0) get the ids 3000000 to 3000002 and 9000001. The
    // resources controller keeps its default kind and must take the palms, while the other one
    // takes the raptor.
    WorldCell& c = s.cell(0, 0, 0, 3, 1);
    resources->despawned = {3000001};

    c.LoadWorldUnique();
    c.LoadWorldAnimal();
    ASSERT_EQ(resources->objects.size(), 3u);
    ASSERT_EQ(creatures->objects.size(), 1u);
    EXPECT_FALSE(resources->GetObjectsById(3000001)->gameObject().activeSelf());
    EXPECT_TRUE(resources->GetObjectsById(3000002)->gameObject().activeSelf());
    EXPECT_EQ(resources->GetObjectsById(9000001), nullptr);

    // Messages for an object that no loaded cell holds change nothing.
    resources->HideStaticObject(12345);
    resources->SpawnStatickObject(12345);
    // Showing activates the object even though its id is still in the despawned set, so the set
    // matters on arrival and not here.
    resources->ShowStaticObject(3000001);
    EXPECT_TRUE(resources->GetObjectsById(3000001)->gameObject().activeSelf());
    resources->SpawnStatickObject(3000002);
    EXPECT_EQ(static_cast<CountingObject*>(resources->GetObjectsById(3000002))->spawns, 1);
    resources->DespawnStatickObject(resources->GetObjectsById(3000000));
    EXPECT_EQ(static_cast<CountingObject*>(resources->GetObjectsById(3000000))->despawns, 1);

    c.UnloadUnique();
    // Unloading the unique objects empties the list of that kind alone; the creature stays with
    // its own controller.
    EXPECT_TRUE(resources->objects.empty());
    EXPECT_EQ(creatures->objects.size(), 1u);
}

TEST(SpawnControllerTest, RemovingAnObjectDropsEveryEntryWithItsId) {
    WorldScene w;
    auto* ctl = w.harness->createObject("Resources")->addComponent<TestController>();
    CountingObject* a = w.object("a", 1);
    CountingObject* twin = w.object("twin", 1);
    CountingObject* other = w.object("other", 1);
    a->uniqueId = twin->uniqueId = 5;
    other->uniqueId = 6;
    // Listing "a" twice shows that adding does not filter duplicates: four entries go in. Removing
    // just the twin then drops three of them, because the match is by id 5 and not by pointer.
    std::vector<UniqueObject*> list{a, twin, other, a};
    ctl->AddObjects(&list);
    // A null list is accepted and adds nothing, so the count below stays at four.
    ctl->AddObjects(nullptr);
    ASSERT_EQ(ctl->objects.size(), 4u);
    std::vector<UniqueObject*> gone{twin};
    ctl->RemoveObjects(&gone);
    ASSERT_EQ(ctl->objects.size(), 1u);
    EXPECT_EQ(ctl->objects[0].get(), other);
}

TEST(SpawnControllerTest, TheRespawnCheckRunsEveryFiveSecondsOfGameTime) {
    WorldScene w;
    // The event hub is shared by the whole process, so the test compares with the count found at
    // the start instead of expecting 0.
    const std::size_t before = Events::instance().listenerCount(typeid(EventUpdateWorldCell));
    auto* ctl = w.harness->createObject("Resources")->addComponent<TestController>();
    EXPECT_EQ(ctl->listeners, 1);
    ASSERT_TRUE(w.harness.runScaledSeconds(4.9));
    EXPECT_EQ(ctl->checks, 0);
    ASSERT_TRUE(w.harness.runScaledSeconds(0.2));
    EXPECT_EQ(ctl->checks, 1);
    w.harness->time().setTimeScale(0);
    w.harness.runRealSeconds(20);
    EXPECT_EQ(ctl->checks, 1);
    w.harness->time().setTimeScale(1);
    // Game time is at 5.1 s here, as the paused 20 real seconds did not count. Ten more reach 15.1
    // s and pass the marks at 10 and 15, which makes three checks in all.
    ASSERT_TRUE(w.harness.runScaledSeconds(10.0));
    EXPECT_EQ(ctl->checks, 3);
    w.harness->destroyImmediate(&ctl->gameObject());
    EXPECT_EQ(Events::instance().listenerCount(typeid(EventUpdateWorldCell)), before);
}

TEST(SpawnControllerTest, PositionsOfAKindPointAtTheirTargetChild) {
    WorldScene w;
    auto* ctl = w.harness->createObject("Resources")->addComponent<TestController>();
    CountingObject* plain = w.object("plain", 4);
    plain->transform().setPosition({1, 0, 1});
    CountingObject* marked = w.object("marked", 4);
    marked->transform().setPosition({5, 0, 5});
    w.harness->createObject("TargetObject", &marked->transform())->transform().setLocalPosition({0, 2, 0});
    CountingObject* hidden = w.object("hidden", 4);
    hidden->gameObject().setActive(false);
    CountingObject* otherKind = w.object("other", 8);
    std::vector<UniqueObject*> list{plain, marked, hidden, otherKind};
    ctl->AddObjects(&list);
    // The child called TargetObject replaces its owner's position, (5, 0, 5) + (0, 2, 0). The
    // inactive object and the one of kind 8 are left out, and the order of the list is kept.
    EXPECT_EQ(ctl->GetObject(4), (std::vector<glm::vec3>{{1, 0, 1}, {5, 2, 5}}));
}
