// A headless frame on island 0, drawn by the recording backend with the interface on top, the
// player standing still: the main thread's CPU time per frame, mean and 99th percentile.
// BM_IslandFrame has the island's own 30 creatures (goal: under 0.15 ms mean). BM_IslandCrowd
// gives every creature of the cells that many copies around it (the nine kinds, wild AI, agents,
// bodies and zones); at 12, about 300 creatures, the goal is under 2 ms, and 12 times the
// creatures should cost about 12 times: crowd_cost_ratio is what the crowd adds to an island with
// no creatures over what the island's own 30 add, all three measured in the same run.

#include "tests/flow/GameRunState.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"
#include "world/WorldCell.h"
#include "world/WorldToCellLoad.h"

#include "creatures/SpawnAnimalController.h"

#include "engine/log/Log.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

struct FrameCost {
    double mean = 0, p99 = 0;
    int creatures = 0;
};

// Island 0 with each cell creature and copies - 1 more of it within a few metres (none at 0),
// then frames of the game running on; the first seconds let the creatures settle onto their mesh.
FrameCost islandFrames(int copies, int frames) {
    engine::Log::setStderr(false);
    game_run_state::startFresh();
    FrameCost cost;
    {
        engine::testing::Harness h;
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.setScreenSize({1280, 720});
        auto renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>());
        renderer->setUiDrawList(&ui.drawList());
        h->addSystem(std::move(renderer));
        registerGameScenes(h.engine(), nullptr);
        h.loadScene(kFirstScene);
        h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000);
        MetaIslandManager::Instance()->LoadIsland(0);
        h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000);
        h.runScaledSeconds(1);
        if (copies != 1 && SceneIsland::instance() && SceneIsland::instance()->worldLoader) {
            engine::Random& r = h->random();
            for (auto& cell : SceneIsland::instance()->worldLoader->dictResourcesCell) {
                std::vector<WorldUniqueObjectTemplate>& list = cell->info.animalObjectListTemplate;
                const std::size_t own = list.size();
                if (copies == 0) list.clear();
                for (int k = 1; k < copies; ++k)
                    for (std::size_t i = 0; i < own; ++i) {
                        WorldUniqueObjectTemplate t = list[i];
                        t.uniqueId += 1000000 * k;
                        t.position.x += r.range(-4.0f, 4.0f);
                        t.position.z += r.range(-4.0f, 4.0f);
                        list.push_back(t);
                    }
                if (cell->animalIsLoad) cell->LoadWorldAnimal(false);
            }
        }
        h.runScaledSeconds(3);
        if (SpawnAnimalController* spawner = SpawnAnimalController::Instance())
            cost.creatures = int(spawner->objects.size());
        std::vector<double> ms(std::size_t(frames), 0.0);
        for (double& m : ms) {
            const double t0 = threadCpuMs();
            h.step();
            m = threadCpuMs() - t0;
        }
        double total = 0;
        for (double m : ms)
            total += m;
        cost.mean = total / double(frames);
        std::sort(ms.begin(), ms.end());
        cost.p99 = ms[std::size_t(double(frames) * 0.99)];
    }
    game_run_state::leave();
    return cost;
}

void BM_IslandFrame(benchmark::State& state) {
    FrameCost c;
    for (auto _ : state)
        c = islandFrames(1, 3000);
    state.counters["creatures"] = c.creatures;
    state.counters["frame_cpu_ms"] = c.mean;
    state.counters["p99_cpu_ms"] = c.p99;
    state.counters["goal_met"] = c.mean < 0.15 ? 1 : 0;
}
BENCHMARK(BM_IslandFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IslandCrowd(benchmark::State& state) {
    const int copies = int(state.range(0));
    FrameCost none, own, crowd;
    for (auto _ : state) {
        none = islandFrames(0, 1000);
        own = islandFrames(1, 1000);
        crowd = islandFrames(copies, 1000);
    }
    state.counters["creatures"] = crowd.creatures;
    state.counters["frame_cpu_ms"] = crowd.mean;
    state.counters["p99_cpu_ms"] = crowd.p99;
    state.counters["own_creatures_ms"] = own.mean - none.mean;
    state.counters["crowd_cost_ratio"] = own.mean > none.mean ? (crowd.mean - none.mean) / (own.mean - none.mean) : 0;
    state.counters["goal_met"] = crowd.mean < 2 ? 1 : 0;
}
BENCHMARK(BM_IslandCrowd)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
