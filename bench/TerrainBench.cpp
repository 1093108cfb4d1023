// The terrain generators at island sizes: droplets per second at 256² and 1024² for the two
// brush radii, the brush's memory, and the mesh and map bakes of a 1024² field.
// Goals: 50 000 droplets on 256² in under 0.5 s on one core; the brush's memory independent of
// the map size; a 1024² height map with normals and splat in under 0.3 s.

#include "environment/HeightMapProducer.h"
#include "environment/TerrainErosion.h"
#include "environment/TerrainMesh.h"
#include "environment/TerrainTextureProducer.h"

#include <benchmark/benchmark.h>

namespace {

const std::vector<float>& islandOf(int size) {
    static std::vector<float> small = HeightMapProducer::Generate(256, {}).values;
    static std::vector<float> large = HeightMapProducer::Generate(1024, {}).values;
    return size == 256 ? small : large;
}

void Droplets(benchmark::State& state) {
    const int size = int(state.range(0));
    TerrainErosionSettings s;
    s.erosionRadius = int(state.range(1));
    constexpr int kDroplets = 50000;
    TerrainErosion erosion;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<float> map = islandOf(size);
        state.ResumeTiming();
        erosion.Erode(map, s, size, kDroplets, true);
        benchmark::DoNotOptimize(map.data());
    }
    state.SetItemsProcessed(state.iterations() * kDroplets);
    state.counters["brush_bytes"] = double(erosion.brush()->memoryBytes());
    state.counters["brush_entries"] = double(erosion.brush()->entries());
}
BENCHMARK(Droplets)->Args({256, 3})->Args({256, 8})->Args({1024, 3})->Args({1024, 8})->Unit(
    benchmark::kMillisecond);

void MeshBuild(benchmark::State& state) {
    const int size = int(state.range(0));
    FloatGrid field(size, size);
    field.values = islandOf(size);
    for (auto _ : state) {
        TerrainMeshData mesh = TerrainMesh::GenerateMesh(field, 6300, 1000);
        benchmark::DoNotOptimize(mesh.normals.data());
    }
}
BENCHMARK(MeshBuild)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// What the goal counts: the height map itself, then the normal and splat maps from its mesh.
void HeightNormalSplat(benchmark::State& state) {
    const int size = int(state.range(0));
    TerrainTextureProducerSettings layers;
    layers.layers = {{{1, 1, 1, 1}, 0, 0, 0.02f, 0},
                     {{1, 1, 1, 1}, 0.17f, 0, 0.04f, 1},
                     {{1, 1, 1, 1}, 0.4f, 0.25f, 0.08f, 2}};
    for (auto _ : state) {
        FloatGrid field = HeightMapProducer::Generate(size, {});
        const TerrainMeshData mesh = TerrainMesh::GenerateMesh(field, 6300, 1000);
        const PackedHeightMap packed = TerrainTextureProducer::TextureFromHeightMap(field);
        const Rgba8Image normals = TerrainTextureProducer::NormalmapFromTerrainMesh(mesh);
        const Rgba8Image splat = TerrainTextureProducer::SplatmapFromTerrainMesh(field, mesh, layers);
        benchmark::DoNotOptimize(packed.rg.data());
        benchmark::DoNotOptimize(normals.pixels.data());
        benchmark::DoNotOptimize(splat.pixels.data());
    }
}
BENCHMARK(HeightNormalSplat)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// The bakes alone, from a field and mesh already made.
void NormalAndSplatMaps(benchmark::State& state) {
    FloatGrid field(1024, 1024);
    field.values = islandOf(1024);
    const TerrainMeshData mesh = TerrainMesh::GenerateMesh(field, 6300, 1000);
    TerrainTextureProducerSettings layers;
    layers.layers = {{{1, 1, 1, 1}, 0, 0, 0.02f, 0}, {{1, 1, 1, 1}, 0.17f, 0, 0.04f, 1}};
    for (auto _ : state) {
        const Rgba8Image normals = TerrainTextureProducer::NormalmapFromTerrainMesh(mesh);
        const Rgba8Image splat = TerrainTextureProducer::SplatmapFromTerrainMesh(field, mesh, layers);
        benchmark::DoNotOptimize(normals.pixels.data());
        benchmark::DoNotOptimize(splat.pixels.data());
    }
}
BENCHMARK(NormalAndSplatMaps)->Unit(benchmark::kMillisecond);

} // namespace
