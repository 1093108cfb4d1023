/*
 * Keeps the service keys of three markets and a separate analytics test key in process-wide
 * storage, and answers name, bundle and key queries for whichever market is current at the time of
 * the call. Keys enter through the setters, which check their form and blank the malformed ones,
 * so the getters hand out either a well-formed key or an empty string. Changing Market or isDebug
 * later changes the answers without reloading anything.
 */
#include "core/BuildSettings.h"

#include "engine/log/Log.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace {

// A function-local static is built on first use, so keys may be set even while other globals are
// still being initialised.
std::array<ServiceKeys, 3>& marketKeys() {
    static std::array<ServiceKeys, 3> keys;
    return keys;
}

std::string& analyticsTestKey() {
    static std::string key;
    return key;
}

const ServiceKeys* currentKeys() {
    int m = static_cast<int>(BuildSettings::Market);
    return (m >= 0 && m < 3) ? &marketKeys()[std::size_t(m)] : nullptr;
}

const char* marketName(TargetMarket m) {
    switch (m) {
    case TargetMarket::GOOGLE:
        return "GOOGLE";
    case TargetMarket::AMAZON:
        return "AMAZON";
    case TargetMarket::IOS:
        return "IOS";
    }
    return "";
}

// An empty key passes as not configured; only non-empty malformed text is cleared and reported, by
// name and market.
bool keep(std::string& key, bool wellFormed, const char* what, TargetMarket market) {
    if (key.empty() || wellFormed) return true;
    engine::Log::warning("The {} key for {} is malformed and is not used", what, marketName(market));
    key.clear();
    return false;
}

std::string envOr(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::string(v) : std::string();
}

} // namespace

std::string BuildSettings::productName() {
    switch (Market) {
    case TargetMarket::GOOGLE:
        return nameGoogleFree;
    case TargetMarket::AMAZON:
        return nameAmazonFree;
    case TargetMarket::IOS:
        return nameIOSFree;
    }
    return {};
}

std::string BuildSettings::bundle() {
    switch (Market) {
    case TargetMarket::GOOGLE:
        return bundleGoogleFree;
    case TargetMarket::AMAZON:
        return bundleAmazonFree;
    case TargetMarket::IOS:
        return bundleIOSFree;
    }
    return {};
}

std::string BuildSettings::adsKey() {
    const ServiceKeys* k = currentKeys();
    return k ? k->adsKey : std::string();
}

std::string BuildSettings::analyticsKey() {
    if (isDebug) return analyticsTestKey();
    const ServiceKeys* k = currentKeys();
    return k ? k->analyticsKey : std::string();
}

std::string BuildSettings::crossPromoKey() {
    const ServiceKeys* k = currentKeys();
    return (k && Market != TargetMarket::AMAZON) ? k->crossPromoKey : std::string();
}

bool BuildSettings::isHexKey(const std::string& key, std::size_t digits) {
    if (key.size() != digits) return false;
    for (char c : key)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Walks five hex groups with a hyphen before each but the first, so a match is 8+4+4+4+12 digits
// plus 4 hyphens, 36 characters. The bounds test before each hyphen keeps pos within the string;
// substr would throw beyond its end.
bool BuildSettings::isGuidKey(const std::string& key) {
    static constexpr std::array<std::size_t, 5> groups{8, 4, 4, 4, 12};
    std::size_t pos = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) {
            if (pos >= key.size() || key[pos] != '-') return false;
            ++pos;
        }
        if (!isHexKey(key.substr(pos, groups[g]), groups[g])) return false;
        pos += groups[g];
    }
    return pos == key.size();
}

bool BuildSettings::SetServiceKeys(TargetMarket market, ServiceKeys keys) {
    int m = static_cast<int>(market);
    if (m < 0 || m >= 3) return false;
    bool ok = keep(keys.adsKey, isHexKey(keys.adsKey, 48), "ads", market);
    // keep stands left of && so that it runs, and clears a bad key, even when an earlier key has
    // already failed.
    ok = keep(keys.analyticsKey, isGuidKey(keys.analyticsKey), "analytics", market) && ok;
    ok = keep(keys.crossPromoKey, isHexKey(keys.crossPromoKey, 32), "cross-promotion", market) && ok;
    marketKeys()[std::size_t(m)] = std::move(keys);
    return ok;
}

bool BuildSettings::SetAnalyticsTestKey(std::string key) {
    bool ok = keep(key, isGuidKey(key), "analytics test", Market);
    analyticsTestKey() = std::move(key);
    return ok;
}

// Replaces all three markets' entries and the test key: an unset variable reads as empty and wipes
// a key installed earlier.
void BuildSettings::LoadServiceKeysFromEnvironment() {
    for (TargetMarket m : {TargetMarket::GOOGLE, TargetMarket::AMAZON, TargetMarket::IOS}) {
        std::string prefix = std::string("TESSARINE_") + marketName(m);
        SetServiceKeys(m, {envOr(prefix + "_ADS_KEY"), envOr(prefix + "_ANALYTICS_KEY"),
                           envOr(prefix + "_CROSS_PROMO_KEY")});
    }
    SetAnalyticsTestKey(envOr("TESSARINE_ANALYTICS_TEST_KEY"));
}
