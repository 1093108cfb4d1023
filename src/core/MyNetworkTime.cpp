#include "core/MyNetworkTime.h"

#include "core/NISTDate.h"

#include "engine/app/Engine.h"
#include "engine/time/DeviceTime.h"

MyNetworkTime& MyNetworkTime::Instance() {
    static MyNetworkTime* clock = [] {
        engine::Engine* e = engine::Engine::current();
        engine::SystemDeviceTime systemTime;
        // Lives for the process: the engine may be replaced, the trusted time may not.
        return new MyNetworkTime(
            [] {
                engine::Engine* now = engine::Engine::current();
                return now ? now->time().unscaledTime() : 0.0;
            },
            ServerExchange(e ? e->deviceTime() : systemTime));
    }();
    return *clock;
}

MyNetworkTime::Exchange MyNetworkTime::ServerExchange(const engine::DeviceTime& device) {
    // The exchange can outlast the engine that owns the device clock (servers that do not
    // answer take seconds each), so it keeps only the time zone, read now.
    const std::int32_t offset = device.utcOffsetSeconds(device.utcNow());
    return [offset] {
        const engine::FixedDeviceTime zone(std::chrono::system_clock::now(), offset);
        return NISTDate::GetNetworkTime(zone);
    };
}

MyNetworkTime::MyNetworkTime(UnscaledClock unscaled, Exchange exchange)
    : m_unscaled(std::move(unscaled)), m_answer(NISTDate::UTC_TIME), networkTime(NISTDate::UTC_TIME) {
    _startTime = m_unscaled();
    m_worker = std::thread([this, exchange = std::move(exchange)] {
        engine::DateTime t = exchange();
        {
            std::lock_guard lock(m_mutex);
            m_answer = t;
            m_answeredAt = std::chrono::steady_clock::now();
        }
        m_finished.store(true);
    });
}

MyNetworkTime::~MyNetworkTime() { join(); }

void MyNetworkTime::join() {
    if (m_worker.joinable())
        m_worker.join();
}

void MyNetworkTime::adoptAnswer() {
    if (m_adopted || !m_finished.load())
        return;
    std::lock_guard lock(m_mutex);
    m_adopted = true;
    if (!NISTDate::IsNetworkTime(m_answer))
        return;
    // The answer ages between its arrival and now; count that too.
    double aged = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_answeredAt).count();
    networkTime = m_answer.addSeconds(aged);
    _startTime = m_unscaled();
    m_isNetworkTime = true;
}

bool MyNetworkTime::isNetworkTime() {
    adoptAnswer();
    return m_isNetworkTime;
}

engine::DateTime MyNetworkTime::GetTimeUTC() {
    adoptAnswer();
    if (!m_isNetworkTime)
        return NISTDate::UTC_TIME;
    return networkTime.addSeconds(m_unscaled() - _startTime);
}

std::int64_t MyNetworkTime::GetTimeUTCSecond() {
    engine::DateTime t = GetTimeUTC();
    return (t.ticks - NISTDate::UTC_TIME.ticks) / engine::DateTime::kTicksPerSecond;
}
