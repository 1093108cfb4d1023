#pragma once

#include <chrono>
#include <cstdint>
#include <string>

/// One shared stopwatch for timing a stretch of code into the debug log.
class MyStopWatch {
public:
    /// Resets and starts the shared stopwatch.
    static void Start();
    /// Stops it and writes prefix + " " + elapsed milliseconds + " mSec" to the debug log.
    static void Stop(const std::string& prefix);
    /// The milliseconds between the last Start and Stop (or now, while it runs).
    static std::int64_t ElapsedMilliseconds();

private:
    static MyStopWatch& instance();
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start{};
    Clock::time_point m_stop{};
    bool m_running = false;
};
