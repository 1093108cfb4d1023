// Cost of one slot save of a large game: the part on the main thread (the record built from the
// live state and serialised), the read-back check of the written bytes, and the whole cycle with
// the temp write, read-back check and rotation. The argument scales the content: 1 is 2000 stacks,
// 5000 despawn records and 1000 buildings. Goal: main thread under 2 ms at 4 and 6 ms at 16.

#include "flow/SaveController.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <mutex>

namespace {

SaveLoad largeLiveState(int scale) {
    SaveLoad s;
    s.PlayerItems.emplace();
    for (int i = 0; i < 2000 * scale; ++i)
        s.PlayerItems->emplace_back(100 + i % 300, i + 1, 1 + i % 50, 100, i % 7 == 0);
    s.despawnResource.emplace();
    for (int i = 0; i < 5000 * scale; ++i)
        s.despawnResource->push_back(ResourceDespawed{i, 3600 + i, i % 4});
    s.buildings.emplace();
    for (int i = 0; i < 1000 * scale; ++i) {
        Verdane::Building::BuildingTemplate b;
        b.buildingUniqueId = 900000 + i;
        b.buildingId = 400 + i % 20;
        b.pos = SerializableVector3(float(i), 0, float(-i));
        (*s.buildings)[b.buildingUniqueId] = b;
    }
    return s;
}

void MainThreadSave(benchmark::State& state) {
    engine::testing::Harness h; // the data folder and services a save reaches
    engine::Log::setStderr(false);
    const SaveLoad live = largeLiveState(int(state.range(0)));
    SaveLoad record; // kept between saves, as the game keeps it, so its lists' memory is reused
    for (auto _ : state) {
        record = live; // the save copies the live lists into the record
        SaveController::Save(0, &record, false);
        state.PauseTiming();
        SaveController::WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(MainThreadSave)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The same with a fresh record at every save, for comparison in the same run.
void MainThreadSaveFreshRecord(benchmark::State& state) {
    engine::testing::Harness h;
    engine::Log::setStderr(false);
    const SaveLoad live = largeLiveState(int(state.range(0)));
    for (auto _ : state) {
        SaveLoad record = live;
        SaveController::Save(0, &record, false);
        state.PauseTiming();
        SaveController::WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(MainThreadSaveFreshRecord)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The share of the main thread's part that is copying the live lists (into a kept record).
void LiveStateCopy(benchmark::State& state) {
    const SaveLoad live = largeLiveState(int(state.range(0)));
    SaveLoad record;
    for (auto _ : state) {
        record = live;
        benchmark::DoNotOptimize(&record);
    }
}
BENCHMARK(LiveStateCopy)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void ReadBackCheck(benchmark::State& state) {
    SaveLoad record = largeLiveState(int(state.range(0)));
    const std::string bytes = SaveController::ObjectToByteArray(&record);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveController::ByteArrayObjectTo(bytes).has_value());
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(ReadBackCheck)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void WholeSaveCycle(benchmark::State& state) {
    const SaveLoad live = largeLiveState(int(state.range(0)));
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
BENCHMARK(WholeSaveCycle)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
