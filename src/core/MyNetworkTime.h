#pragma once

#include "engine/time/DateTime.h"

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
/// The exchange runs on its own thread, started at boot, so the main thread never waits on the
/// network; the boot holds the game back until it settles (see ObbDownloader). Its state is then
/// fixed for the run: with network time or without it. Whatever settles first fixes it — the
/// exchange ending, Settle(), or the first read — so no reader ever sees it change; an answer
/// that arrives after that is dropped.
class MyNetworkTime {
public:
    /// Reads the engine's unscaled seconds; the game passes the running engine's.
    using UnscaledClock = std::function<double()>;
    /// Asks the servers; by default the list in NISTDate.
    using Exchange = std::function<engine::DateTime()>;

    /// Starts the process-wide clock's exchange (the boot does; a test may start another in its
    /// place) with the running engine's unscaled time.
    static MyNetworkTime& Start(Exchange exchange);
    /// The clock started so far; none before the boot starts one.
    static MyNetworkTime* Started();
    /// The process-wide clock; when the boot has started none, one is started now with
    /// NISTDate's servers.
    static MyNetworkTime& Instance();
    /// Forgets the process-wide clock (tests).
    static void Stop();

    /// Asks NISTDate's servers, giving the answer in the device's time zone as it is now; holds
    /// nothing of the device.
    static Exchange ServerExchange(const engine::DeviceTime& device);
    /// How long the boot waits for the exchange at most: each server's time-out, and a second
    /// for the name look-ups.
    static double SettleTimeoutSeconds();

    MyNetworkTime(UnscaledClock unscaled, Exchange exchange);
    ~MyNetworkTime();
    MyNetworkTime(const MyNetworkTime&) = delete;
    MyNetworkTime& operator=(const MyNetworkTime&) = delete;

    /// True once a server has answered; stays false for the run when none did. Settles.
    bool isNetworkTime();
    /// The network time now, or the base date 1900-01-01 without one. Settles.
    engine::DateTime GetTimeUTC();
    /// Whole seconds from 1900-01-01 to GetTimeUTC(); 0 without network time. Settles.
    std::int64_t GetTimeUTCSecond();

    /// True once the exchange has ended, with an answer or without.
    bool answered() const;
    /// True once the state is fixed for the run.
    bool settled() const { return m_settled; }
    /// Fixes the state now: with the answer when it has come, else without network time.
    void Settle();
    /// Waits for the exchange's thread to end (tests).
    void join();

private:
    struct Exchanged {
        mutable std::mutex mutex;
        bool done = false;
        engine::DateTime answer;
        std::chrono::steady_clock::time_point at; ///< when the answer came
    };

    UnscaledClock m_unscaled;
    // Shared with the exchange's thread, which may outlive the clock (a server that never answers).
    std::shared_ptr<Exchanged> m_exchanged = std::make_shared<Exchanged>();
    bool m_settled = false;
    engine::DateTime networkTime;
    double _startTime = 0;
    bool m_isNetworkTime = false;
    std::thread m_worker;
};
