/*
 * Compares dotted version strings as numbers and turns three such comparisons into an update
 * prompt. CompareVersions splits both strings with parts and reads the pieces with number as it
 * goes; Decide gives no answer when one of its comparisons has none.
 */
#include "services/UpdateNotificatorController.h"

#include <charconv>
#include <vector>

namespace {

std::vector<std::string_view> parts(std::string_view v) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    // Empty pieces are kept, so "1." gives "1" and "", and an empty string gives one empty piece
    // that number rejects.
    for (;;) {
        const std::size_t dot = v.find('.', at);
        out.push_back(v.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
        if (dot == std::string_view::npos) return out;
        at = dot + 1;
    }
}

std::optional<long long> number(std::string_view s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end check turns down "2b"; a
    // value too large for long long fails through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

std::optional<int> UpdateNotificatorController::CompareVersions(std::string_view first, std::string_view second) {
    const auto a = parts(first), b = parts(second);
    for (std::size_t i = 0;; ++i) {
        // With equal leading parts the shorter version is older: "1.2" against "1.2.0" gives -1.
        if (i >= a.size()) return a.size() < b.size() ? -1 : 0;
        if (i >= b.size()) return 1;
        const auto x = number(a[i]), y = number(b[i]);
        if (!x || !y) return std::nullopt;
        if (*x != *y) return *x > *y ? 1 : -1;
    }
}

std::optional<UpdateNotificatorController::Prompt>
UpdateNotificatorController::Decide(const Lumoret::CrossPromo::CrossPromoConfig::Game& entry, std::string_view running) {
    const auto forced = CompareVersions(entry.ForceUpdateVersion, running);
    const auto latest = CompareVersions(entry.LatestVersion, running);
    const auto forcedAgainstLatest = CompareVersions(entry.ForceUpdateVersion, entry.LatestVersion);
    if (!forced || !latest || !forcedAgainstLatest) return std::nullopt;
    // Running 1.0 with 1.2 forced and 1.1 latest fails the second test and falls through to
    // Optional.
    if (*forced == 1 && *forcedAgainstLatest <= 0) return Prompt::Forced;
    if (*latest == 1) return Prompt::Optional;
    return Prompt::None;
}
