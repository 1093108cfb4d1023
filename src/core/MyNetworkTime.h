#pragma once

#include "engine/time/DateTime.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
class DeviceTime;
}

/// The trusted clock that timed offers, sales, rewards and timers read instead of the device
/// clock: one server exchange per run, then the engine's unscaled time since.
///
/// The exchange runs on its own thread from the first access, so the game never waits for the
/// network; until an answer arrives the clock reports no network time and reads the base date,
/// exactly as when no server answers at all.
class MyNetworkTime {
public:
    /// Reads the engine's unscaled seconds; the game passes the running engine's.
    using UnscaledClock = std::function<double()>;
    /// Asks the servers; by default the list in NISTDate.
    using Exchange = std::function<engine::DateTime()>;

    /// The process-wide clock, started on first access from the running engine.
    static MyNetworkTime& Instance();

    /// Asks NISTDate's servers, giving the answer in the device's time zone as it is now; holds
    /// nothing of the device.
    static Exchange ServerExchange(const engine::DeviceTime& device);

    MyNetworkTime(UnscaledClock unscaled, Exchange exchange);
    ~MyNetworkTime();
    MyNetworkTime(const MyNetworkTime&) = delete;
    MyNetworkTime& operator=(const MyNetworkTime&) = delete;

    /// True once a server has answered; stays false for the run when none did.
    bool isNetworkTime();
    /// The network time now, or the base date 1900-01-01 without one.
    engine::DateTime GetTimeUTC();
    /// Whole seconds from 1900-01-01 to GetTimeUTC(); 0 without network time.
    std::int64_t GetTimeUTCSecond();
    /// True while the exchange is still under way.
    bool pending() const { return !m_finished.load(); }
    /// Waits for the exchange to end (shutdown, tests).
    void join();

private:
    void adoptAnswer();

    UnscaledClock m_unscaled;
    std::mutex m_mutex;
    std::atomic<bool> m_finished{false};
    bool m_adopted = false;
    engine::DateTime m_answer;                             // guarded by m_mutex until adopted
    std::chrono::steady_clock::time_point m_answeredAt;    // when the answer came
    engine::DateTime networkTime;
    double _startTime = 0;
    bool m_isNetworkTime = false;
    std::thread m_worker;
};
