// Time from the first scene to the menu with all its interface scenes in: the frames it takes
// (and what they come to at 60 frames a second) and the real work of those frames.

#include "game/GameScenes.h"

#include "core/MyGameManager.h"

#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BootToMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        MyGameManager::ResetForNewRun();
        engine::testing::Harness h;
        registerGameScenes(h.engine(), nullptr);
        const auto start = std::chrono::steady_clock::now();
        h->scenes().loadSceneAsync(kFirstScene, engine::LoadSceneMode::Single);
        frames = 0;
        while (!h->scenes().getSceneByName("Island_menu") && frames < 5000) {
            h.step();
            ++frames;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        MyGameManager::ResetForcedQualityLevel();
    }
    state.counters["frames"] = frames;
    state.counters["ms_at_60fps"] = frames * 1000.0 / 60.0;
}
BENCHMARK(BootToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
