// The bus's cost per raise against the floor of calling the same handlers straight from a
// vector of std::function: the difference is the class look-up and the liveness checks.
#include "core/Events.h"
#include "core/WorldEvents.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

struct Counter {
    long long hits = 0;
    void OnHP(const EventUpdateHP&) { benchmark::DoNotOptimize(++hits); }
};

void BM_BusRaise(benchmark::State& state) {
    Events::instance().ClearAllListeners();
    std::vector<Counter> counters(std::size_t(state.range(0)));
    for (auto& c : counters)
        Events::instance().AddListener(&c, &Counter::OnHP);
    for (auto _ : state)
        WorldEvents::UpdateHP();
    Events::instance().ClearAllListeners();
}
BENCHMARK(BM_BusRaise)->Arg(1)->Arg(8)->Arg(64);

void BM_DirectCalls(benchmark::State& state) {
    std::vector<Counter> counters(std::size_t(state.range(0)));
    std::vector<std::function<void(const EventUpdateHP&)>> handlers;
    for (auto& c : counters)
        handlers.emplace_back([&c](const EventUpdateHP& e) { c.OnHP(e); });
    for (auto _ : state) {
        EventUpdateHP e;
        for (auto& h : handlers)
            h(e);
    }
}
BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(8)->Arg(64);

} // namespace
