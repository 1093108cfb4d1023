// Loading island 0 headless, from the menu's request to the game started on the island with its
// cells queued: the scene build (terrain mesh and ground from the baked heights, the cell file)
// and the interface scenes. Goal: under 1 s.

#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"
#include "world/WorldToCellLoad.h"

#include "core/Events.h"
#include "core/MyGameManager.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"
#include "player/MyPlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_IslandLoad(benchmark::State& state) {
    engine::Log::setStderr(false);
    double ms = 0, cells = 0;
    for (auto _ : state) {
        Events::instance().ClearAllListeners();
        MyGameManager::ResetForNewRun();
        MyPlayer::NewGame();
        engine::testing::Harness h;
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        h.loadScene(kFirstScene);
        h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000);
        const auto t0 = std::chrono::steady_clock::now();
        MetaIslandManager::Instance()->LoadIsland(0);
        h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000);
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (SceneIsland* island = SceneIsland::instance(); island && island->worldLoader)
            cells = double(island->worldLoader->dictResourcesCell.size());
        Events::instance().ClearAllListeners();
    }
    state.counters["island_load_ms"] = ms;
    state.counters["cells"] = cells;
    state.counters["goal_met"] = ms < 1000 ? 1 : 0;
}

} // namespace

BENCHMARK(BM_IslandLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
