#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace engine {

/// One SNTP exchange with a time server over IPv4 UDP. The reply is checked before it is
/// trusted: its size, that it comes from a server, a synchronised clock (usable stratum, no
/// leap indicator 3), our request echoed back, and a transmit time that is set and plausible.
class SntpClient {
public:
    struct Result {
        std::optional<DateTime> utc; ///< the server's transmit time, kind UTC
        std::string error;           ///< why there is none
    };

    /// The times a server may plausibly answer with (UTC, both ends included).
    struct Window {
        DateTime earliest;
        DateTime latest;
        bool contains(const DateTime& t) const { return earliest <= t && t <= latest; }
    };
    /// How far past this build a server's answer may lie. A game build is not played for longer,
    /// and the span ends well before a stamp from before 1968 would read, in the next era, as
    /// the 2080s.
    static constexpr int kPlausibleYears = 20;
    /// From the moment this program was built (no honest clock reads earlier) to kPlausibleYears
    /// after it.
    static Window plausibleWindow();

    /// Resolves host, sends one request and waits up to timeoutMs for the reply.
    static Result query(const std::string& host, std::uint16_t port = 123, int timeoutMs = 1000,
                        const Window& window = plausibleWindow());

    /// Checks a reply to the request whose transmit stamp was `sent`, and reads its transmit
    /// time, refused when outside window. Exposed for tests of the checks.
    static Result parseReply(const std::uint8_t* reply, std::size_t length, std::uint64_t sent,
                             const Window& window);
    /// The server time stamp (seconds and fraction since 1900, in the era nearest the present)
    /// as UTC: milliseconds = seconds * 1000 + (fraction * 1000) >> 32.
    static DateTime fromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction);
};

} // namespace engine
