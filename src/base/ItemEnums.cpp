/*
 * Reads a WeaponType from text, trying the member names first and the decimal value second.
 */
#include "base/ItemEnums.h"

#include <charconv>

namespace {

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    // The result is a view into the caller's text, not a copy.
    return s;
}

} // namespace

std::optional<WeaponType> parseWeaponType(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    for (const auto& entry : xmlEnumNames(WeaponType{}))
        if (entry.name == s) return entry.value;
    // A number names the member with that value, when there is one.
    std::string_view digits = s;
    // std::from_chars takes a minus sign but no plus, so "+3" has to become "3" first.
    if (digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be the number: "3x" fails, as does a value too large for int.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    for (const auto& entry : xmlEnumNames(WeaponType{}))
        if (static_cast<int>(entry.value) == value) return entry.value;
    return std::nullopt;
}
