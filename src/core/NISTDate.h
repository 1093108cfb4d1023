#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/DeviceTime.h"

#include <array>
#include <string>

/// The time-server exchange behind the trusted clock.
class NISTDate {
public:
    /// 1900-01-01 00:00:00 UTC: the origin of the server time scale and the value that stands for
    /// "no network time".
    static const engine::DateTime UTC_TIME;

    /// Tried in this order. Each is a host name, optionally with ":port" (tests use a local server).
    static std::array<std::string, 5> servers;

    /// The first answer in list order, in device local time; UTC_TIME when none answered.
    /// Blocks for up to a second per server: call it off the main thread.
    static engine::DateTime GetNetworkTime(const engine::DeviceTime& device);
    /// The same over a list of its own, for a caller on another thread: the list above belongs
    /// to the main thread (and to the process's exit, which destroys it).
    static engine::DateTime GetNetworkTime(const engine::DeviceTime& device,
                                           const std::array<std::string, 5>& list);
    /// One exchange with one server; UTC_TIME on any failure.
    static engine::DateTime GetNetworkTimeFromServer(const std::string& ntpServer, const engine::DeviceTime& device);
    static bool IsNetworkTime(const engine::DateTime& date) { return date.ticks != UTC_TIME.ticks; }
    /// Asks afresh and logs "NetworkTime True|False <date>".
    static void PrintTime(const engine::DeviceTime& device);
};
