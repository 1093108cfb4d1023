/*
 * Turns a stat modifier into display text, choosing the form of the value by the stat and by
 * isMult.
 */
#include "player/StatModText.h"

#include "base/ItemEnums.h"
#include "base/ItemGlobalProperties.h"

#include "core/Localization.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

std::string StatModText::wholeNumber(double value) {
    // Also catches the infinity that GetLocalizedValue gets from 1 / v when a speed is 0.
    if (!std::isfinite(value)) return "0";
    const double r = std::round(value);
    const bool negative = r < 0;
    // Beyond this the digits say nothing to a player; clamp rather than overflow the conversion.
    const double mag = std::min(std::fabs(r), 9.0e18);
    std::string digits = std::to_string(static_cast<std::int64_t>(mag));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return (negative && mag != 0 ? "-" : "") + out;
}

std::string StatModText::GetLocalizedValue(const StatMod& mod) {
    const double v = mod.value;
    if (mod.stat == StatEnum::ATTACK_SPEED || mod.stat == StatEnum::RESOURCE_COLLECT_SPEED) {
        // The value scales a duration: 0.8 shows as +25%, and 1.25 as -20%, with the minus coming
        // from wholeNumber.
        const double shown = (1 / v - 1) * 100;
        return (v < 1 ? "+" : "") + wholeNumber(shown) + "%";
    }
    if (!mod.isMult) return (mod.value > 0 ? "+" : "") + fmt::format("{}", mod.value);
    // A factor of 0.85 shows as -15%, one of 1.2 as +20%.
    if (v < 1) return "-" + wholeNumber((1 - v) * 100) + "%";
    return "+" + wholeNumber((v - 1) * 100) + "%";
}

std::string StatModText::GetLocalization(const StatMod& mod) {
    return Localization::GetText("#Stat_" + std::string(enumName(mod.stat))) + " " + GetLocalizedValue(mod);
}
