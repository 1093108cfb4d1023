#pragma once

#include <string>

struct StatMod;

/// How a buff's stat modifier is shown to the player.
class StatModText {
public:
    /// The value as shown: speeds (smaller is faster) as a percentage of speed-up, additive
    /// values signed, factors as signed percentages.
    static std::string GetLocalizedValue(const StatMod& mod);
    /// "<text of #Stat_<member>> <value>".
    static std::string GetLocalization(const StatMod& mod);
    /// A whole number with group separators, rounded half away from zero.
    static std::string wholeNumber(double value);
};
