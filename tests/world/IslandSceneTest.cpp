/*
 * Starts a fresh game through its real scenes, enters island 0 and watches the streamer fill and
 * empty the island's cells as the player moves. The fixture walks from the first scene through the
 * island menu to the loaded island and keeps pointers to the island and its streamer. The test
 * then moves the player, lets streaming settle and counts what the cells hold, comparing the
 * pool's copies before and after.
 */
#include "flow/GameRunState.h"
#include "hud/IslandSettingsServices.h"

#include "world/IslandLinks.h"
#include "world/MetaIslandManager.h"
#include "world/PullObjects.h"
#include "world/SceneIsland.h"
#include "base/UniqueObject.h"
#include "world/WorldToCellLoad.h"

#include "game/GameScenes.h"

#include "engine/physics/HeightFieldCollider.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

class IslandScene : public ::testing::Test {
protected:
    // The order matters: scenes are registered before the first one loads, and the island is
    // requested once the menu scene exists. A failed ASSERT here keeps the test body from running,
    // so the pointers are not used while null.
    void SetUp() override {
        game_run_state::startFresh();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        ASSERT_TRUE(MetaIslandManager::Instance()->LoadIsland(0));
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        island = SceneIsland::instance();
        ASSERT_NE(island, nullptr);
        loader = island->worldLoader;
        ASSERT_NE(loader, nullptr);
    }
    // Runs before the harness member is destroyed, so the run state is left while the engine still
    // exists.
    void TearDown() override { game_run_state::leave(); }

    struct Loaded {
        std::size_t statics = 0, resources = 0, creatures = 0;
    };
    Loaded loaded() const {
        Loaded n;
        for (const auto& c : loader->dictResourcesCell) {
            n.statics += c->staticObjectChild.size();
            n.resources += c->uniqueObjectChild.size();
            n.creatures += c->animalObjectChild.size();
        }
        return n;
    }
    // The time runs first because the queue may still be empty right after a move; waiting on the
    // queue alone could then succeed before the streamer has reacted to the new position.
    void settle() {
        ASSERT_TRUE(h.runScaledSeconds(2.5));
        ASSERT_TRUE(h.runUntil([&] { return loader->ItemToLoad.empty() && !loader->IsLoading; }));
    }

    engine::testing::Harness h;
    SceneIsland* island = nullptr;
    WorldToCellLoad* loader = nullptr;
};

} // namespace

TEST_F(IslandScene, IslandZeroStandsOnItsBakedGroundAndStreamsEveryObjectOfItsCells) {
    engine::GameObject* terrain = h->findWithTag("Map");
    ASSERT_NE(terrain, nullptr);
    auto* ground = terrain->getComponentInChildren<engine::HeightFieldCollider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->columns(), 256);

    // A new game leaves the player where the scene put it: standing at the entry point.
    const glm::vec3 at = island->player->transform().position();
    const glm::vec3 enter = IslandLinks::Instance()->enterPoint->transform().position();
    EXPECT_NEAR(at.x, enter.x, 1e-3f);
    EXPECT_NEAR(at.z, enter.z, 1e-3f);
    EXPECT_NEAR(at.y, enter.y, 1.5f) << "on the ground below the entry point";
    EXPECT_GT(enter.y, 8.0f) << "above the sea";

    // The whole island (800 units) lies within the default distances: every baked object comes.
    ASSERT_EQ(loader->dictResourcesCell.size(), 13u);
    settle();
    const Loaded n = loaded();
    EXPECT_EQ(n.statics, 16u);
    EXPECT_EQ(n.resources, 140u);
    EXPECT_EQ(n.creatures, 28u);
    for (const auto& c : loader->dictResourcesCell) {
        for (UniqueObject* u : c->uniqueObjectChild) {
            // The id carries its kind in the millions: 7000001 / 1000000 gives kind 7, and the
            // remainder 1 is the number within the kind.
            EXPECT_EQ(u->uniqueId / 1000000, u->typeId) << u->gameObject().name();
            // The back pointer must name the very cell whose list holds the object.
            EXPECT_EQ(u->myCell, c.get());
        }
        for (UniqueObject* u : c->animalObjectChild) {
            EXPECT_EQ(u->uniqueId / 1000000, u->typeId) << u->gameObject().name();
            EXPECT_GE(u->uniqueId % 1000000, 1) << "creatures count from 1";
        }
    }

    // Far out at sea everything goes back to the pool; back on the island it comes again, the
    // resources as the same parked copies.
    PullObjects* pool = PullObjects::instance();
    // The count includes copies in use as well as parked ones, so an equal count after the return
    // means no new tree was made.
    const std::size_t trees = pool->copyCount("Tree");
    island->player->transform().setPosition({5000, 0, 5000});
    settle();
    EXPECT_EQ(loaded().resources, 0u);
    EXPECT_EQ(loaded().creatures, 0u);
    island->player->transform().setPosition(at);
    settle();
    EXPECT_EQ(loaded().resources, 140u);
    EXPECT_EQ(pool->copyCount("Tree"), trees);

    // A new view distance from the settings screen reaches the streamer.
    MyGameManager::cameraDistance(500);
    IslandSettingsServices().DrawDistanceChanged();
    // The streamer keeps this distance squared: with the camera distance at 500 it is 1000 units,
    // stored as 1,000,000.
    EXPECT_FLOAT_EQ(loader->distLoad_Unique, 1000.0f * 1000.0f);
}
