/*
 * Stands up a small creature world for tests. Constructing CreatureWorld resets the player and
 * ledger singletons, installs the bite counter, adds physics and navigation to the harness, then
 * creates the pool, spawner, battle flag and player. A test then calls spawn for a creature,
 * putPlayer to move the player, noticed to bring the two into contact, and steps the harness to
 * let time pass. The singletons outlive a world, so both constructor and destructor clear the
 * ledger to keep one test's kills out of the next.
 */
#pragma once

#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalLedger.h"
#include "creatures/AnimalObject.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/BattleDetector.h"
#include "creatures/CreatureBites.h"
#include "creatures/CreatureTemplates.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/SpawnAnimalController.h"

#include "player/MyPlayer.h"
#include "base/CurrentIsland.h"
#include "world/PullObjects.h"

#include "core/ParseObjects.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace creaturetest {

/// Counts the bites that land.
struct CountingBites : CreatureBites {
    int player = 0, pet = 0;
    // Sums bites on the player only; a bite on a pet raises its count and leaves this alone.
    float damage = 0;
    void BitePlayer(UniqueObject*, float d) override {
        ++player;
        damage += d;
    }
    void BitePet(UniqueObject*, float) override { ++pet; }
};

/// A headless engine with a flat navigation mesh: dry land for x below 150 and the sea beyond,
/// with its surface, its depth and its floor; the real creature templates and table, a pool,
/// the spawn controller and the battle flag; and a player standing where the test puts it.
struct CreatureWorld {
    static constexpr float kShore = 150;
    static constexpr int kWalkable = 0, kWater = 3, kOnWater = 4, kDno = 5;

    engine::testing::Harness harness;
    engine::Navigation* nav = nullptr;
    engine::GameObject* player = nullptr;
    BattleDetector* battle = nullptr;
    CountingBites bites;

    CreatureWorld() {
        ParseObjects::instance().clearAll();
        MyPlayer::NewGame();
        AnimalLedger::Instance().SetDespawed({});
        AnimalLedger::Instance().ClearHealth();
        AnimalsManager::Install(&AnimalLedger::Instance());
        DespawnedObjects::InstallAnimals(&AnimalLedger::Instance());
        CreatureBites::Install(&bites);
        auto physics = std::make_unique<engine::PhysicsWorld>();
        // Layers are named before the move below, which leaves this pointer empty.
        CreatureLayers::name(*physics);
        harness->addSystem(std::move(physics));
        auto n = std::make_unique<engine::Navigation>();
        // The harness takes ownership on the next line, so the raw pointer is kept for later use.
        nav = n.get();
        harness->addSystem(std::move(n));
        nav->setNavMesh(buildMesh());
        CreatureTemplates::Register(harness->templates());
        harness->createObject("PullObjects")->addComponent<PullObjects>();
        harness->createObject("Spawner")->addComponent<SpawnAnimalController>();
        battle = harness->createObject("Battle")->addComponent<BattleDetector>();
        player = harness->createObject("Player");
        player->setTag("Player");
        // Off the mesh and about 707 units from the origin, so the player is far from creatures
        // spawned there until putPlayer is called.
        player->transform().setPosition({-500, 0, -500});
    }
    ~CreatureWorld() {
        // Runs before the bites member is destroyed, so no installed pointer is left to a dead
        // counter.
        CreatureBites::Install(nullptr);
        AnimalLedger::Instance().SetDespawed({});
        AnimalLedger::Instance().ClearHealth();
    }

    static std::unique_ptr<engine::NavMesh> buildMesh() {
        engine::NavMeshAreas areas;
        areas.set(kWater, "Water");
        areas.set(kOnWater, "OnWater");
        areas.set(kDno, "Dno");
        engine::NavMeshBuildInput input;
        auto quad = [&](float x0, float x1, float y, int area) {
            engine::NavMeshTriangles t;
            t.vertices = {{x0, y, -200}, {x1, y, -200}, {x1, y, 200}, {x0, y, 200}};
            // This winding makes both triangles face up (+Y).
            t.indices = {0, 2, 1, 0, 3, 2};
            t.area = area;
            input.meshes.push_back(std::move(t));
        };
        quad(-200, kShore, 0, kWalkable);
        quad(kShore, 400, 0, kOnWater);
        // The three sea sheets share x and z at heights 0, -4 and -12; gaps of 4 and 8 far exceed
        // the 0.5 climb limit, so they stay separate levels.
        quad(kShore, 400, -4, kWater);
        quad(kShore, 400, -12, kDno);
        engine::NavMeshBuildSettings s;
        s.cellSize = 1;
        s.cellHeight = 0.5f;
        s.agentRadius = 0.5f;
        s.agentMaxClimb = 0.5f;
        s.tileSize = 48;
        std::string error;
        auto mesh = engine::NavMesh::build(s, input, areas, error);
        // A failed build is recorded as a test failure, and the null mesh is still returned.
        EXPECT_TRUE(mesh) << error;
        return mesh;
    }

    /// A wild creature of the named kind placed and shown as its cell would.
    AnimalObject* spawn(const std::string& name, glm::vec3 at, int uniqueId) {
        engine::GameObject* copy = PullObjects::Get(name);
        EXPECT_NE(copy, nullptr) << name;
        if (!copy) return nullptr;
        copy->transform().setParent(nullptr, false);
        copy->transform().setPosition(at);
        auto* a = copy->getComponent<AnimalObject>();
        a->uniqueId = uniqueId;
        a->Show(false);
        // Listing needs the id set above: a creature the ledger holds as killed is hidden here, so
        // the returned object may be inactive.
        if (auto* s = SpawnAnimalController::Instance()) s->AddObject(a);
        return a;
    }
    static NPCAnimalController* ai(AnimalObject* a) {
        // Null passes through, so a failed spawn can be handed in directly.
        return a ? a->gameObject().getComponent<NPCAnimalController>() : nullptr;
    }
    /// The player steps into the creature's zone.
    void noticed(AnimalObject* a) {
        // Enters the zone by a direct call and leaves the player's position alone.
        a->gameObject().getComponent<AnimalComponentManager>()->autoTarget->Enter(*player);
    }
    void putPlayer(glm::vec3 at) { player->transform().setPosition(at); }
    static float ground(glm::vec3 a, glm::vec3 b) {
        // Height is dropped from the copies: (3, 5, 0) and (0, -4, 4) are 5 apart.
        a.y = b.y = 0;
        return glm::distance(a, b);
    }
};

} // namespace creaturetest
