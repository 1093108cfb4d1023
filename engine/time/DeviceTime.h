#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The device's calendar clock and time zone. Game rules that trust the device read it here so
/// tests can set the date.
class DeviceTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~DeviceTime() = default;
    virtual TimePoint utcNow() const = 0;
    /// Seconds east of UTC for the given instant.
    virtual std::int32_t utcOffsetSeconds(TimePoint at) const = 0;
    TimePoint localNow() const {
        auto now = utcNow();
        return now + std::chrono::seconds(utcOffsetSeconds(now));
    }
};

class SystemDeviceTime final : public DeviceTime {
public:
    TimePoint utcNow() const override { return std::chrono::system_clock::now(); }
    std::int32_t utcOffsetSeconds(TimePoint at) const override;
};

class FixedDeviceTime final : public DeviceTime {
public:
    explicit FixedDeviceTime(TimePoint utc, std::int32_t offsetSeconds = 0) : m_utc(utc), m_offset(offsetSeconds) {}
    TimePoint utcNow() const override { return m_utc; }
    std::int32_t utcOffsetSeconds(TimePoint) const override { return m_offset; }
    void set(TimePoint utc) { m_utc = utc; }
    void advance(std::chrono::seconds by) { m_utc += by; }
    void setOffset(std::int32_t seconds) { m_offset = seconds; }

private:
    TimePoint m_utc;
    std::int32_t m_offset;
};

} // namespace engine
