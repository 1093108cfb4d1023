#pragma once

#include "engine/time/DateTime.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Verdane::Timer {

/// One second counter of a timed quest or condition.
struct TimerDataModel {
    static constexpr std::string_view xmlType = "TimerDataModel";
    engine::DateTime StartTime; ///< network time at creation; nothing reads it back
    float Ticks = 0;            ///< seconds counted so far
    std::string Guid;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("start_time", self.StartTime);
        f.attribute("ticks", self.Ticks);
        f.attribute("guid", self.Guid);
    }
};

/// The counters of each save slot and each slot's game-start counter.
struct TimerCollection {
    static constexpr std::string_view xmlType = "timers_collection";
    static constexpr std::string_view kFileName = "data/timers";
    static constexpr int kSlots = 3;
    /// Counters kept per slot; a timers file beyond it is not the game's.
    static constexpr std::size_t kMaxTimersPerSlot = 10000;
    static constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;

    std::vector<std::vector<TimerDataModel>> Timers;
    std::vector<std::string> GamestartTimers;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.wrapped("collection", self.Timers);
        f.flat("game_start_timers", self.GamestartTimers);
    }

    /// Three slot lists (each within the bound) and three game-start GUIDs, the empty GUID where
    /// none was read.
    void Normalize();
};

} // namespace Verdane::Timer
