/*
 * Runs an action once or repeatedly after real-time waits, as routines handed to the engine.
 */
#include "services/RealTimeTimer.h"

#include "engine/app/Engine.h"
#include "engine/routines/Routine.h"

namespace {

// Parameters are taken by value so the coroutine keeps its own copies after the starter returns.
engine::Routine once(float seconds, std::function<void()> action) {
    co_await engine::waitRealSeconds(seconds);
    if (action) action();
}

// The first call comes after one full period, and the loop itself never ends.
engine::Routine repeat(float period, std::function<void()> action) {
    for (;;) {
        co_await engine::waitRealSeconds(period);
        if (action) action();
    }
}

} // namespace

namespace RealTimeTimer {

void After(engine::Engine& engine, float seconds, std::function<void()> action) {
    engine.routines().start(nullptr, once(seconds, std::move(action)));
}

void Every(engine::Engine& engine, float period, std::function<void()> action) {
    engine.routines().start(nullptr, repeat(period, std::move(action)));
}

} // namespace RealTimeTimer
