// Cost of one slot save of a large game: the part on the main thread (the record built from the
// live state and serialised) and the whole cycle with the temp write, read-back check and rotation.
// Goal: main thread under 2 ms for 2000 stacks, 5000 despawn records and 1000 buildings.

#include "flow/SaveController.h"

#include "engine/files/BackedUpFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <mutex>

namespace {

SaveLoad largeLiveState() {
    SaveLoad s;
    s.PlayerItems.emplace();
    for (int i = 0; i < 2000; ++i)
        s.PlayerItems->emplace_back(100 + i % 300, i + 1, 1 + i % 50, 100, i % 7 == 0);
    s.despawnResource.emplace();
    for (int i = 0; i < 5000; ++i)
        s.despawnResource->push_back(ResourceDespawed{i, 3600 + i, i % 4});
    s.buildings.emplace();
    for (int i = 0; i < 1000; ++i) {
        Verdane::Building::BuildingTemplate b;
        b.buildingUniqueId = 900000 + i;
        b.buildingId = 400 + i % 20;
        b.pos = SerializableVector3(float(i), 0, float(-i));
        (*s.buildings)[b.buildingUniqueId] = b;
    }
    return s;
}

void MainThreadSave(benchmark::State& state) {
    const SaveLoad live = largeLiveState();
    for (auto _ : state) {
        SaveLoad record = live; // the save copies the live lists into a fresh record
        std::string bytes = SaveController::ObjectToByteArray(&record);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(MainThreadSave)->Unit(benchmark::kMillisecond);

void WholeSaveCycle(benchmark::State& state) {
    const SaveLoad live = largeLiveState();
    const auto dir = std::filesystem::temp_directory_path() / "slot-bench";
    std::filesystem::create_directories(dir);
    const engine::BackupPaths paths{dir / "Save0.bin", dir / "Save0Old.bin", dir / "tempSaveSlot.bin"};
    std::mutex lock;
    auto check = [](std::string_view b) { return SaveController::ByteArrayObjectTo(b).has_value(); };
    for (auto _ : state) {
        SaveLoad record = live;
        const std::string bytes = SaveController::ObjectToByteArray(&record);
        benchmark::DoNotOptimize(engine::writeWithBackup(paths, bytes, check, lock).ok());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(WholeSaveCycle)->Unit(benchmark::kMillisecond);

} // namespace
