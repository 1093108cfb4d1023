#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace engine {

/// One SNTP exchange with a time server over IPv4 UDP. The reply is checked before it is
/// trusted: its size, that it comes from a server, a usable stratum, our request echoed back and
/// a set transmit time.
class SntpClient {
public:
    struct Result {
        std::optional<DateTime> utc; ///< the server's transmit time, kind UTC
        std::string error;           ///< why there is none
    };

    /// Resolves host, sends one request and waits up to timeoutMs for the reply.
    static Result query(const std::string& host, std::uint16_t port = 123, int timeoutMs = 1000);

    /// Checks a reply to the request whose transmit stamp was `sent`, and reads its transmit
    /// time. Exposed for tests of the checks.
    static Result parseReply(const std::uint8_t* reply, std::size_t length, std::uint64_t sent);
    /// The server time stamp (seconds and fraction since 1900, in the era nearest the present)
    /// as UTC: milliseconds = seconds * 1000 + (fraction * 1000) >> 32.
    static DateTime fromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction);
};

} // namespace engine
