/*
 * Goes through the game's own scene flow, from the first scene by way of the menu island to island
 * 0, then reads the creature list that SpawnAnimalController holds. A first pass checks how each
 * creature is set up and notes its position; a second, twenty scaled seconds later, measures how
 * far it has come. The scene steps depend on their order, as each wait ends on the state the next
 * step starts from.
 */
#include "flow/GameRunState.h"

#include "creatures/AnimalObject.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/NPCTemplate.h"
#include "creatures/SpawnAnimalController.h"

#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"
#include "world/WorldToCellLoad.h"

#include "game/GameScenes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// The game a player starts: island 0's creatures come with their cells, stand on the navigation
// mesh in wild mode, and roam it.
TEST(IslandCreatures, islandZerosCreaturesRoamTheirNavigationMesh) {
    game_run_state::startFresh();
    engine::testing::Harness h;
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    registerGameScenes(h.engine(), nullptr);
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    ASSERT_TRUE(MetaIslandManager::Instance()->LoadIsland(0));
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    ASSERT_TRUE(h.runScaledSeconds(3));
    SpawnAnimalController* spawner = SpawnAnimalController::Instance();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->objects.size(), 28u);

    std::map<int, glm::vec3> start;
    std::set<int> kinds;
    for (const auto& r : spawner->objects) {
        auto* a = dynamic_cast<AnimalObject*>(r.get());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->template_, nullptr) << a->typeId;
        auto* c = a->gameObject().getComponent<NPCAnimalController>();
        ASSERT_NE(c, nullptr) << a->template_->name;
        EXPECT_TRUE(c->enabled());
        EXPECT_EQ(a->gameObject().tag(), "Animals");
        EXPECT_TRUE(a->gameObject().getComponent<engine::NavMeshAgent>()->isOnNavMesh())
            << a->template_->name;
        // Keyed by uniqueId because the 28 creatures share nine type ids, so with typeId one would
        // overwrite another.
        start[a->uniqueId] = a->transform().position();
        kinds.insert(a->typeId);
    }
    EXPECT_EQ(kinds.size(), 9u);
    ASSERT_TRUE(h.runScaledSeconds(20));
    // Only the straight distance between the two passes counts, so a creature that walked off and
    // came back to within 2 units is not a mover; ten of the 28 are enough.
    int moved = 0;
    for (const auto& r : spawner->objects)
        if (auto* a = dynamic_cast<AnimalObject*>(r.get()))
            moved += glm::distance(a->transform().position(), start[a->uniqueId]) > 2 ? 1 : 0;
    EXPECT_GE(moved, 10) << "wanderers wander";
    game_run_state::leave();
}
