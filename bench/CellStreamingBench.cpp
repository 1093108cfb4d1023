// Cell streaming on an island of island 0's size (9300 units, 31 cells of 300 a side) holding
// 20 000 pieces of scenery, 3 000 resources and 300 creatures, while the player runs across it.
// Goal: the streamer's share of a frame stays under 0.3 ms on one core.
//
// The figure is the mean frame time with the streamer minus the mean frame time of the same
// walk over an island with no cells, so the engine's own frame cost is left out.

#include "world/PullObjects.h"
#include "base/UniqueObject.h"
#include "world/WorldToCellLoad.h"

#include "core/MyGameManager.h"

#include "engine/templates/Templates.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr float kSide = 9300;

double walk(bool withCells, std::size_t& loadsOut, double& worstOut) {
    MyGameManager::ResetForNewRun();
    engine::testing::Harness h;
    engine::Templates& t = h->templates();
    for (const char* name : {"Rock", "Bush", "Palm2", "Fern"})
        t.add(std::string("prefab/Static/") + name, [](engine::GameObject&) {});
    for (const char* name : {"Tree", "Stone", "Berry"})
        t.add(std::string("prefab/Resources/") + name,
              [](engine::GameObject& o) { o.addComponent<UniqueObject>(); });
    t.add("prefab/Dinos/Raptor", [](engine::GameObject& o) { o.addComponent<UniqueObject>(); });
    h->createObject("PullObjects")->addComponent<PullObjects>();

    auto* loader = h->createObject("WorldLoader")->addComponent<WorldToCellLoad>();
    loader->WorldObject = h->createObject("WorldObject");
    engine::GameObject* player = h->createObject("Player");
    loader->TargetPoint = player;

    WorldToCellPointCollection island;
    island.InitSize({0, 0, 0}, {kSide, 0, kSide});
    if (withCells) {
        engine::Random& r = h->random();
        auto at = [&] { return glm::vec3(r.range(0.0f, kSide), 0, r.range(0.0f, kSide)); };
        const char* statics[] = {"Rock", "Bush", "Palm2", "Fern"};
        const char* resources[] = {"Tree", "Stone", "Berry"};
        std::vector<WorldStaticObjectTemplate> s;
        for (int i = 0; i < 20000; ++i)
            s.push_back({statics[i % 4], at(), {0, 0, 0, 1}, {1, 1, 1}});
        std::vector<WorldUniqueObjectTemplate> u, a;
        for (int i = 0; i < 3000; ++i)
            u.push_back({(i % 3 + 1) * 1000000 + i, resources[i % 3], at(), {0, 0, 0, 1}, {1, 1, 1}});
        for (int i = 0; i < 300; ++i)
            a.push_back({9000001 + i, "Raptor", at(), {0, 0, 0, 1}, {1, 1, 1}});
        island.AddStaticObjects(s);
        island.AddUniqueObjects(u);
        island.AddAnimalObjects(a);
    }
    for (WorldCellInfo& info : island.cellInfo)
        loader->dictResourcesCell.push_back(loader->MakeCell(std::move(info)));
    island.cellInfo.clear();
    loader->worldPoint = island;
    player->transform().setPosition({500, 0, 500});
    h.frames(120); // start and the first loads around the player

    // Two minutes of riding (20 units a second) diagonally across the island.
    const int frames = 120 * 60;
    double total = 0, worst = 0;
    for (int f = 0; f < frames; ++f) {
        const float run = 500 + 14.14f * float(f) / 60.0f;
        player->transform().setPosition({run, 0, run});
        auto t0 = std::chrono::steady_clock::now();
        h.step(1.0 / 60);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    loadsOut = 0;
    for (auto& c : loader->dictResourcesCell)
        loadsOut += c->staticIsLoad + c->uniqueIsLoad + c->animalIsLoad;
    worstOut = worst;
    MyGameManager::ResetForNewRun();
    return total / frames;
}

void BM_CellStreaming(benchmark::State& state) {
    double streaming = 0, empty = 0, worst = 0, worstEmpty = 0;
    std::size_t loaded = 0, none = 0;
    for (auto _ : state) {
        streaming = walk(true, loaded, worst);
        empty = walk(false, none, worstEmpty);
    }
    state.counters["streamer_ms_per_frame"] = streaming - empty;
    state.counters["frame_ms_with_cells"] = streaming;
    state.counters["frame_ms_without"] = empty;
    state.counters["worst_frame_ms"] = worst;
    state.counters["kinds_loaded_at_end"] = double(loaded);
    state.counters["goal_met"] = streaming - empty < 0.3 ? 1 : 0;
}

} // namespace

BENCHMARK(BM_CellStreaming)->Iterations(1)->Unit(benchmark::kMillisecond);
