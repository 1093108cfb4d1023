/*
 * Gives UTC only when the clock exists, has settled and holds network time.
 */
#include "base/NetworkNow.h"

#include "core/MyNetworkTime.h"

std::optional<engine::DateTime> GameNetworkNow() {
    MyNetworkTime* clock = MyNetworkTime::Started();
    if (!clock || !clock->settled() || !clock->isNetworkTime()) return std::nullopt;
    return clock->GetTimeUTC();
}
