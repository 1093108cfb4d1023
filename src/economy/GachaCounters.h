#pragma once

#include "core/Currency.h"

#include <cstdint>
#include <string>

/// The gacha's stored counters, per currency: the eggs cracked in the current milestone day,
/// the device-clock second at which that day ends, and the taken mark of each milestone.
/// Each currency keeps its own day end, so opening one page never restarts the other's day.
/// Stored values are outside bytes: a count reads within 0..kMaxCount.
namespace GachaCounters {

/// More eggs than anyone cracks in a day; keeps a tampered count from overflowing.
constexpr int kMaxCount = 1'000'000;

std::string CountKey(Currency currency);
std::string DayEndKey(Currency currency);
std::string TakenKey(Currency currency, int milestoneCount);

int Count(Currency currency);
void SetCount(Currency currency, int count);
std::int64_t DayEnd(Currency currency);
void SetDayEnd(Currency currency, std::int64_t second);
bool Taken(Currency currency, int milestoneCount);
void SetTaken(Currency currency, int milestoneCount, bool taken);

} // namespace GachaCounters
