// One ghost's placement work per frame with 1,000 pieces placed: the ray under the screen centre,
// the snap, and the checks (the near-piece scan, the overlap box, the ray down). The goal is
// under 0.2 ms per frame.

#include "world/BuildBlock.h"
#include "world/BuildScript.h"
#include "world/BuildingManager.h"
#include "world/BuildingPieces.h"
#include "world/PullObjects.h"
#include "world/SpawnBuildingController.h"

#include "core/ParseObjects.h"
#include "base/ItemCollection.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/Templates.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_GhostOverAThousandPieces(benchmark::State& state) {
    engine::testing::Harness h;
    auto physics = std::make_unique<engine::PhysicsWorld>();
    engine::PhysicsWorld* world = physics.get();
    h->addSystem(std::move(physics));
    BuildingPieces::Register(h->templates());
    BuildingManager registry;
    BuildingRegistry::Install(&registry);
    MyPlayer::NewGame();
    engine::GameObject* ground = h->createObject("MapCollider");
    ground->setTag("Map");
    auto* box = ground->addComponent<engine::BoxCollider>();
    box->setSize({2000, 2, 2000});
    box->setCenter({0, -1, 0});
    box->setStatic(true);
    h->createObject("PullObjects")->addComponent<PullObjects>();
    auto* script = h->createObject("BuildScript")->addComponent<BuildScript>();
    engine::Ray aim{{5, 60, 5}, {0, -1, 0}};
    script->screenRay = [&aim](glm::vec2) { return std::optional<engine::Ray>(aim); };
    h->createObject("Buildings")->addComponent<SpawnBuildingController>()->buildScript = script;
    h.step();
    const int foundation = ParseObjects::instance().items()->GetIdByName("WoodFoundation");
    // A town of foundations 10 apart, 1,000 of them around the ghost.
    for (int i = 0; i < 1000; ++i)
        registry.BuildingSpawn(foundation, -1, {float(i % 32) * 10 - 160, 0, float(i / 32) * 10 - 160}, 0);
    h.step(0.02);
    world->syncTransforms();
    MyPlayer::instance().AddItem("WoodWall", 1, true);
    script->SetBuildType("WoodWall");
    BuildBlock* ghost = script->moveObjects.get();
    float x = 0;
    for (auto _ : state) {
        // What a frame and a physics step ask of the ghost.
        x = x > 40 ? 0 : x + 0.37f;
        aim.origin = {x, 60, 3.3f};
        ghost->transform().setPosition(script->FindSetPos());
        ghost->ChecksCanBuild();
        benchmark::DoNotOptimize(ghost->canBuild);
    }
    BuildingRegistry::Install(nullptr);
}

} // namespace

BENCHMARK(BM_GhostOverAThousandPieces)->Unit(benchmark::kMicrosecond);
