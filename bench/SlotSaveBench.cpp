// Cost of one slot save of a large game: the part on the main thread (the record built from the
// live state and handed to the slot writer, which encodes it), the read-back check of the written bytes, and the whole cycle with
// the temp write, read-back check and rotation. The argument scales the content (see
// largeLiveState). Goal: main thread under 2 ms at 4 and 6 ms at 16.

#include "flow/SaveController.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "tests/support/LargeLiveSlot.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <mutex>

namespace {

// With keep, the record is the one an earlier save handed back, as the game does, so its lists'
// memory is reused; without, every save copies into a fresh record, for comparison in the same
// run. The save takes the record over; encoding and writing are the slot writer's.
void MainThreadSave(benchmark::State& state, bool keep) {
    engine::testing::Harness h; // the data folder and services a save reaches
    engine::Log::setStderr(false);
    const SaveLoad live = largeLiveState(int(state.range(0)));
    for (auto _ : state) {
        SaveLoad record = keep ? SaveController::TakeSpareRecord() : SaveLoad{};
        record = live; // the save copies the live lists into the record
        SaveController::Save(0, std::move(record), false);
        state.PauseTiming();
        SaveController::WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(MainThreadSave, keptRecord, true)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MainThreadSave, freshRecord, false)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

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
