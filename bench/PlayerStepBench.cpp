// One fixed step of the player: the control's move and the motor's integration, the motor's frame
// work (turning, looking), the orbit camera and a needs tick, for a player running in circles
// over flat ground. Goal: under 0.1 ms a step.

#include "player/MyPlayer.h"
#include "player/PlayerRig.h"
#include "player/StatsCounter.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualAxis.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_PlayerFixedStep(benchmark::State& state) {
    engine::testing::Harness h;
    auto physics = std::make_unique<engine::PhysicsWorld>();
    engine::PhysicsWorld* world = physics.get();
    h->addSystem(std::move(physics));
    auto in = std::make_unique<engine::Input>();
    engine::Input* input = in.get();
    h->addSystem(std::move(in));
    PlayerLayers::name(*world);
    auto* ground = h->createObject("Ground")->addComponent<engine::BoxCollider>();
    ground->setStatic(true);
    ground->setSize({400, 1, 400});
    ground->transform().setPosition({0, -0.5f, 0});
    MyPlayer::NewGame();
    MyPlayer::instance().tutorial.tutorialQuest = true;
    const PlayerRig rig = PlayerRig::build(h.engine(), nullptr, {0, 0.05f, 0});
    StatsCounter needs;
    auto horizontal = input->registerVirtualAxis("Horizontal");
    auto vertical = input->registerVirtualAxis("Vertical");
    vertical->update(1);
    horizontal->update(0.4f);
    h.frames(10); // awake, started, walking

    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        horizontal->update(std::sin(t));
        rig.control->FixedUpdate();
        rig.character->Update();
        rig.character->LateUpdate();
        rig.camera->LateUpdate();
        needs.Tick(rig.character->isMovig, rig.character->underWater);
        MyPlayer::instance().stats.SetStatValue(StatEnum::FOOD, 100);
    }
    benchmark::DoNotOptimize(rig.player->transform().position());
    state.counters["x"] = rig.player->transform().position().x;
}
BENCHMARK(BM_PlayerFixedStep)->Unit(benchmark::kMicrosecond);

} // namespace
