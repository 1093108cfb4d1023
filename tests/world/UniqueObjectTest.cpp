/*
 * Tests single world objects and the records made about them. It covers which objects the bake
 * skips, how run-time ids are given out, hiding and showing, the search for a building overhead,
 * and which island a despawn record belongs to. The parts that depend on a global manager are
 * checked both without one and with one installed.
 */
#include "WorldFixture.h"

#include "base/DynamicResources.h"
#include "world/MetaIslandManager.h"
#include "base/ResourceDespawed.h"
#include "base/SkipSerializeMapObject.h"
#include "world/WorldCell.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace worldtest;

TEST(UniqueObjectTest, OnlyADirectParentWithTheSkipMarkerKeepsAnObjectOutOfTheBake) {
    WorldScene w;
    engine::GameObject* group = w.harness->createObject("Activator");
    group->addComponent<SkipSerializeMapObject>();
    UniqueObject* loose = w.object("loose", 7);
    UniqueObject* skipped = w.object("skipped", 7, &group->transform());
    // The marker sits two levels up here, and since just the direct parent counts, this object is
    // not skipped.
    UniqueObject* deeper = w.object("deeper", 7, &skipped->transform());
    EXPECT_FALSE(loose->SkipSerialize()); // no parent at all
    EXPECT_TRUE(skipped->SkipSerialize());
    EXPECT_FALSE(deeper->SkipSerialize());
}

TEST(UniqueIdsTest, RunTimeIdsStartAt999000AndRestartWithANewManager) {
    WorldScene w;
    // Installing null removes any manager and restarts the fallback count, so the ids below do not
    // depend on tests that ran before.
    DynamicResources::Install(nullptr);
    WorldCell cell;
    CountingObject* a = w.object("a", 1);
    // An object with a cell joins that cell's list when it gets its id. "b" has no cell, so the
    // list ends up with one entry.
    a->myCell = &cell;
    a->SetDynamicId();
    CountingObject* b = w.object("b", 1);
    b->SetDynamicId();
    EXPECT_EQ(a->uniqueId, 999000);
    EXPECT_EQ(b->uniqueId, 999001);
    EXPECT_TRUE(a->IsDynamic());
    ASSERT_EQ(cell.uniqueObjectChild.size(), 1u);
    EXPECT_EQ(cell.uniqueObjectChild[0], a);

    struct Manager : DynamicResources {
        int RegisterDynamicResource(UniqueObject& o) override {
            seen = &o;
            return 4242;
        }
        UniqueObject* seen = nullptr;
    } manager;
    DynamicResources::Install(&manager);
    b->SetDynamicId();
    EXPECT_EQ(b->uniqueId, 4242);
    EXPECT_EQ(manager.seen, b);
    // Takes the local manager out before it goes out of scope, as the global would otherwise point
    // to a dead object. It also restarts the count, so "a" gets 999000 again.
    DynamicResources::Install(nullptr);
    a->SetDynamicId();
    EXPECT_EQ(a->uniqueId, 999000);
}

TEST(UniqueObjectTest, HideAndShowSwitchTheObjectAndItsColliders) {
    WorldScene w;
    w.harness->addSystem(std::make_unique<engine::PhysicsWorld>());
    CountingObject* u = w.object("u", 1);
    engine::GameObject* part = w.harness->createObject("part", &u->transform());
    auto* collider = part->addComponent<engine::BoxCollider>();
    // The collider belongs to a child, so the switch has to reach below the object itself.
    u->SetCollider(false);
    EXPECT_FALSE(collider->enabled());
    u->Hide();
    EXPECT_FALSE(u->gameObject().activeSelf());
    u->Show(false);
    EXPECT_TRUE(u->gameObject().activeSelf());
    // Showing turns the collider back on even though it was switched off separately before the
    // object was hidden.
    EXPECT_TRUE(collider->enabled());
}

TEST(UniqueObjectTest, UnderABuildingOnlyWhenAHouseColliderIsOverhead) {
    WorldScene w;
    CountingObject* u = w.object("u", 1);
    u->transform().setPosition({0, 0, 0});
    EXPECT_FALSE(u->CheckOnBuilding()); // no physics world
    auto physics = std::make_unique<engine::PhysicsWorld>();
    // The raw pointer is taken before the move, because the harness owns the physics world from
    // then on.
    engine::PhysicsWorld* world = physics.get();
    w.harness->addSystem(std::move(physics));

    auto roof = [&](const char* name, glm::vec3 at, const char* tag) {
        engine::GameObject* o = w.harness->createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        auto* b = o->addComponent<engine::BoxCollider>();
        b->setSize({4, 0.5f, 4});
        return o;
    };
    roof("Tree", {0, 6, 0}, "Untagged");
    // Boxes are created or moved between checks, so the physics world must take over their
    // transforms before it is queried.
    world->syncTransforms();
    EXPECT_FALSE(u->CheckOnBuilding());
    // The box covers x 6 to 10 while the object stands at x 0, so a thin ray straight up would
    // miss it.
    engine::GameObject* house = roof("Floor", {8, 3, 0}, "House"); // within the sphere's reach
    world->syncTransforms();
    EXPECT_TRUE(u->CheckOnBuilding());
    house->transform().setPosition({30, 3, 0});
    world->syncTransforms();
    EXPECT_FALSE(u->CheckOnBuilding());
}

TEST(ResourceDespawedTest, RecordsBelongToTheIslandTheyWereMadeOn) {
    engine::testing::Harness h;
    for (const char* name : {"Island_1", "Island_2"})
        h->scenes().registerScene(name, [](engine::Engine&, engine::Scene&) {});
    ResourceDespawed none(5, 10);
    EXPECT_EQ(none.island, 0); // no island manager: island 0

    ASSERT_TRUE(h.loadScene("Island_2"));
    // Kept across scene loads, so the manager is not tied to the scene it was made in.
    engine::GameObject* keeper = h->createObject("MetaIslandManager");
    h->dontDestroyOnLoad(keeper);
    {
        // The manager takes its current island from the scene active when it wakes.
        engine::Engine::ActivationBatch batch(h.engine());
        keeper->addComponent<MetaIslandManager>()->islands = {{1, "Island_1"}, {2, "Island_2"}};
    }
    ResourceDespawed onTwo(7, 300);
    EXPECT_EQ(onTwo.island, 2);
    EXPECT_TRUE(onTwo.IsCurrentIsland());
    // An island passed as the third argument is used as given, so this record belongs to island 1
    // although the current one is 2.
    EXPECT_FALSE(ResourceDespawed(7, 300, 1).IsCurrentIsland());
}
