// The run-time ground and the chunked terrain: the grass cache's memory at the default map and
// its cost per grid step, and chunks made per second on the worker pool.
// The shadow maps' own work per frame (culling and submitting both maps with the replacement
// shader, nothing drawn) over a field of solid objects.
// Goals: the cache under 1 MB for a walk across the default map (the old grid of a vector per
// half cell held some 210 MB); a grid step of 64 patches in well under 0.1 ms once cached;
// chunk generation scaling with the pool's threads.

#include "environment/GrassVisibilityGrid.h"
#include "environment/HeightMapGenerator.h"
#include "environment/MeshGenerator.h"
#include "environment/ShadowsCreator.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

#include "engine/threads/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>

namespace {

// The default creator's map: offset ± scale on each axis, half cells of 2 units.
constexpr int kCellsX = 4204, kCellsZ = 4171;

// A walk across the map: a grid step tests 64 patches × 5 points, most of them cached.
void GrassStep(benchmark::State& state) {
    GrassVisibilityGrid grid(kCellsX, kCellsZ);
    float x = 0;
    float sum = 0;
    for (auto _ : state) {
        x += 20;
        const int ci = int(x / 2) % kCellsX;
        for (int p = 0; p < 64; ++p)
            for (int k = 0; k < 5; ++k) {
                const int i = ci + (p % 8) * 10 + k, j = 2000 + (p / 8) * 10 + k;
                if (auto v = grid.get(i, j))
                    sum += *v;
                else
                    grid.set(i, j, 0.7f);
            }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["cache_bytes"] = double(grid.memoryBytes());
    state.counters["tiles"] = double(grid.tilesMade());
}
BENCHMARK(GrassStep);

// The whole map tested once: the most the cache can hold.
void GrassCacheFull(benchmark::State& state) {
    for (auto _ : state) {
        GrassVisibilityGrid grid(kCellsX, kCellsZ);
        for (int j = 0; j < kCellsZ; j += 8)
            for (int i = 0; i < kCellsX; i += 8)
                grid.set(i, j, 1);
        state.counters["cache_bytes"] = double(grid.memoryBytes());
    }
}
BENCHMARK(GrassCacheFull)->Unit(benchmark::kMillisecond)->Iterations(3);

// Height map and the five levels of a chunk of 240, on a pool of state.range(0) threads.
void ChunkGeneration(benchmark::State& state) {
    const int threads = int(state.range(0));
    MeshSettings mesh;
    HeightMapSettings heights;
    heights.heightMultiplier = 30;
    std::int64_t chunks = 0;
    for (auto _ : state) {
        engine::WorkerPool pool(threads);
        std::atomic<int> done{0};
        for (int c = 0; c < 16; ++c)
            pool.submit([&, c] {
                const HeightMap map = HeightMapGenerator::GenerateHeightMap(
                    mesh.numVertsPerLine(), mesh.numVertsPerLine(), heights, {float(c) * 240, 0});
                for (int lod = 0; lod < MeshSettings::numSupportedLODs; ++lod)
                    benchmark::DoNotOptimize(MeshGenerator::GenerateTerrainMesh(map.values, mesh, lod));
                ++done;
            });
        pool.waitIdle();
        chunks += done.load();
    }
    state.SetItemsProcessed(chunks);
}
BENCHMARK(ChunkGeneration)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

class SilentBackend : public engine::RenderBackend {
public:
    void beginFrame(glm::ivec2) override {}
    void beginPass(const engine::CameraPass&) override {}
    void drawSky(const engine::Material&, const engine::Shader&) override {}
    void draw(const engine::DrawCall& c) override { benchmark::DoNotOptimize(c.mesh); }
    void drawParticles(const engine::ParticleBatch& b) override { benchmark::DoNotOptimize(b.instances); }
    void endPass() override {}
    void drawUi(const engine::UiDrawList&) override {}
    engine::Image readPixels(const engine::RenderTexture*) override { return {}; }
    void endFrame() override {}
};

// Both maps every frame (the view along the light), over state.range(0) objects in a 200 m square.
void ShadowMaps(benchmark::State& state) {
    engine::testing::Harness h;
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<SilentBackend>()));
    auto mesh = engine::PrimitiveMeshes::cube();
    auto material = engine::Material::create("Standard");
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = h->createObject("Tree");
        o->transform().setPosition({float(i % 40) * 5 - 100, 0, float(i / 40) * 5 - 100});
        o->addComponent<engine::MeshFilter>(mesh);
        o->addComponent<engine::MeshRenderer>(material);
    }
    engine::GameObject* target = h->createObject("Target");
    engine::GameObject* sun = h->createObject("Sun");
    sun->transform().setEulerAngles({50, 0, 0});
    auto* shadows = sun->addComponent<ShadowsCreator>();
    shadows->cameraTarget = target;
    h.frames(2);
    for (auto _ : state)
        h.step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ShadowMaps)->Arg(200)->Arg(1600)->Unit(benchmark::kMicrosecond);

} // namespace
