/*
 * Finds the device's offset from UTC at a given instant through localtime_r, daylight saving
 * included.
 */
#include "engine/time/DeviceTime.h"

#include <ctime>

namespace engine {

std::int32_t SystemDeviceTime::utcOffsetSeconds(TimePoint at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return std::int32_t(local.tm_gmtoff);
}

} // namespace engine
