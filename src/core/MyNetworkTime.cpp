#include "core/MyNetworkTime.h"

#include "core/NISTDate.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/time/DeviceTime.h"

namespace {
std::unique_ptr<MyNetworkTime>& processClock() {
    static std::unique_ptr<MyNetworkTime> clock;
    return clock;
}
} // namespace

MyNetworkTime& MyNetworkTime::Start(Exchange exchange) {
    auto& clock = processClock();
    // The engine may be replaced during the run; the trusted time reads whichever one is running.
    clock = std::make_unique<MyNetworkTime>(
        [] {
            engine::Engine* now = engine::Engine::current();
            return now ? now->time().unscaledTime() : 0.0;
        },
        std::move(exchange));
    return *clock;
}

MyNetworkTime* MyNetworkTime::Started() {
    return processClock().get();
}

MyNetworkTime& MyNetworkTime::Instance() {
    if (MyNetworkTime* clock = Started()) return *clock;
    engine::Engine* e = engine::Engine::current();
    engine::SystemDeviceTime systemTime;
    return Start(ServerExchange(e ? e->deviceTime() : systemTime));
}

void MyNetworkTime::Stop() {
    processClock().reset();
}

MyNetworkTime::Exchange MyNetworkTime::ServerExchange(const engine::DeviceTime& device) {
    // The exchange can outlast the engine that owns the device clock (servers that do not
    // answer take seconds each), and even the process's statics at exit, so it keeps only the
    // time zone and its own copy of the server list, both read now.
    const std::int32_t offset = device.utcOffsetSeconds(device.utcNow());
    return [offset, list = NISTDate::servers] {
        const engine::FixedDeviceTime zone(std::chrono::system_clock::now(), offset);
        return NISTDate::GetNetworkTime(zone, list);
    };
}

double MyNetworkTime::SettleTimeoutSeconds() {
    return double(NISTDate::servers.size()) * 1.0 + 1.0;
}

MyNetworkTime::MyNetworkTime(UnscaledClock unscaled, Exchange exchange)
    : m_unscaled(std::move(unscaled)), networkTime(NISTDate::UTC_TIME) {
    m_exchanged->answer = NISTDate::UTC_TIME;
    _startTime = m_unscaled();
    m_worker = std::thread([shared = m_exchanged, exchange = std::move(exchange)] {
        engine::DateTime t = exchange();
        std::lock_guard lock(shared->mutex);
        shared->answer = t;
        shared->at = std::chrono::steady_clock::now();
        shared->done = true;
    });
}

MyNetworkTime::~MyNetworkTime() {
    // A name look-up or a silent server may keep the thread for seconds; it holds only what it
    // shares with us, so it is let go rather than waited for.
    if (m_worker.joinable()) m_worker.detach();
}

void MyNetworkTime::join() {
    if (m_worker.joinable()) m_worker.join();
}

bool MyNetworkTime::answered() const {
    std::lock_guard lock(m_exchanged->mutex);
    return m_exchanged->done;
}

void MyNetworkTime::Settle() {
    if (m_settled) return;
    m_settled = true;
    std::lock_guard lock(m_exchanged->mutex);
    if (!m_exchanged->done) {
        engine::Log::info("network time: no answer in time; running without network time");
        return;
    }
    if (!NISTDate::IsNetworkTime(m_exchanged->answer)) return;
    // The answer ages between its arrival and now; count that too.
    double aged = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_exchanged->at).count();
    networkTime = m_exchanged->answer.addSeconds(aged);
    _startTime = m_unscaled();
    m_isNetworkTime = true;
}

bool MyNetworkTime::isNetworkTime() {
    Settle();
    return m_isNetworkTime;
}

engine::DateTime MyNetworkTime::GetTimeUTC() {
    Settle();
    if (!m_isNetworkTime) return NISTDate::UTC_TIME;
    return networkTime.addSeconds(m_unscaled() - _startTime);
}

std::int64_t MyNetworkTime::GetTimeUTCSecond() {
    engine::DateTime t = GetTimeUTC();
    return (t.ticks - NISTDate::UTC_TIME.ticks) / engine::DateTime::kTicksPerSecond;
}
