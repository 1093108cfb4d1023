/*
 * Asks time servers one after another over SNTP and returns the first answer, shifted to the
 * device's local time. Every failure, from a bad port to a missing reply, comes back as UTC_TIME,
 * so callers test the result with IsNetworkTime instead of catching errors. Each attempt blocks
 * its caller until it is answered or fails.
 */
#include "core/NISTDate.h"

#include "engine/log/Log.h"
#include "engine/net/SntpClient.h"

#include <charconv>

const engine::DateTime NISTDate::UTC_TIME = engine::DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);

std::array<std::string, 5> NISTDate::servers = {"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org",
                                                "3.pool.ntp.org", "pool.ntp.org"};

engine::DateTime NISTDate::GetNetworkTimeFromServer(const std::string& ntpServer, const engine::DeviceTime& device) {
    std::string host = ntpServer;
    std::uint16_t port = 123;
    // Text after the last colon is the port: "localhost:1123" asks localhost on 1123, while a name
    // without a colon keeps 123.
    if (auto colon = ntpServer.rfind(':'); colon != std::string::npos) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(ntpServer.data() + colon + 1, ntpServer.data() + ntpServer.size(), value);
        // The whole rest must be a number from 1 to 65535, so "host:12x" is refused.
        if (ec != std::errc() || end != ntpServer.data() + ntpServer.size() || value == 0 || value > 65535) {
            engine::Log::warning("time server '{}' has a bad port", ntpServer);
            return UTC_TIME;
        }
        host = ntpServer.substr(0, colon);
        port = std::uint16_t(value);
    }
    if (host.empty())
        return UTC_TIME;
    auto result = engine::SntpClient::query(host, port, 1000);
    if (!result.utc) {
        engine::Log::info("time server {}: {}", ntpServer, result.error);
        return UTC_TIME;
    }
    // The offset is taken at the server's moment, not the device's, so a wrong device clock can't
    // pick the wrong side of a daylight-saving change.
    auto offset = device.utcOffsetSeconds(result.utc->toSystem());
    engine::DateTime local = result.utc->addTicks(std::int64_t(offset) * engine::DateTime::kTicksPerSecond);
    // The ticks now hold local time, and the kind has to say so.
    local.kind = engine::DateTimeKind::Local;
    return local;
}

engine::DateTime NISTDate::GetNetworkTime(const engine::DeviceTime& device) {
    return GetNetworkTime(device, servers);
}

engine::DateTime NISTDate::GetNetworkTime(const engine::DeviceTime& device, const std::array<std::string, 5>& list) {
    for (const std::string& server : list) {
        engine::DateTime t = GetNetworkTimeFromServer(server, device);
        engine::Log::info("{} {}", server, t.toIsoString());
        if (IsNetworkTime(t))
            return t;
    }
    return UTC_TIME;
}

void NISTDate::PrintTime(const engine::DeviceTime& device) {
    engine::DateTime t = GetNetworkTime(device);
    engine::Log::info("NetworkTime {} {}", IsNetworkTime(t) ? "True" : "False", t.toIsoString());
}
