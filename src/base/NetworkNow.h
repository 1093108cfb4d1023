#pragma once

#include "engine/time/DateTime.h"

#include <functional>
#include <optional>

/// The trusted time for sales and bonus events: none while the network clock has not settled or
/// settled without a server's answer, so its fallback date is never taken for a real one.
using NetworkNow = std::function<std::optional<engine::DateTime>()>;

/// Reads the game's network clock without settling it early.
std::optional<engine::DateTime> GameNetworkNow();
