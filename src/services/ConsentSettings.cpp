/*
 * Keeps three flags in the engine's settings store and derives the effective consent from them.
 * Nothing is cached: the getters read the store and the setters write and save at once. Without a
 * running engine, reads give their defaults and writes are dropped.
 */
#include "services/ConsentSettings.h"

#include "engine/app/Engine.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Pelk::GDPR {

namespace {

// These keys name values already stored for players; a changed key would read as its default
// again.
constexpr const char* kInEU = "GDPR_SETTINGS_EU";
constexpr const char* kFirst = "GDPR_SETTINGS_FIRST";
constexpr const char* kConsent = "GDPR_SETTINGS_CONSENT";

// The region as the look-up service spells it: Greece and the United Kingdom come back as "GR"
// and "GB", so those stand beside the "EL" and "UK" of the region's own lists.
constexpr std::array<std::string_view, 34> kRegion = {
    "BE", "EL", "GR", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR", "HU", "SI", "DK", "HR", "MT", "SK",
    "DE", "IT", "NL", "FI", "EE", "CY", "AT", "SE", "IE", "LV", "PL", "UK", "GB", "CH", "NO", "IS", "LI"};

int get(const char* key, int fallback) {
    engine::Engine* e = engine::Engine::current();
    return e ? e->settings().getInt(key, fallback) : fallback;
}

void set(const char* key, bool value) {
    if (engine::Engine* e = engine::Engine::current()) {
        e->settings().setInt(key, value ? 1 : 0);
        e->settings().save();
    }
}

const char* word(bool b) {
    return b ? "True" : "False";
}

} // namespace

bool Settings::InEU() {
    return get(kInEU, 1) == 1;
}
void Settings::InEU(bool value) {
    set(kInEU, value);
}
bool Settings::ConsentIsSelect() {
    return get(kFirst, 0) == 1;
}
void Settings::ConsentIsSelect(bool value) {
    set(kFirst, value);
}
bool Settings::Consent() {
    // With no choice made, inside the region gives false and outside gives true. Once a choice is
    // marked, only the stored value counts, and a missing one is a refusal.
    return ConsentIsSelect() ? get(kConsent, 0) == 1 : !InEU();
}
void Settings::Consent(bool value) {
    set(kConsent, value);
}

bool Settings::Check(std::string_view countryCode) {
    if (countryCode.size() != 2) return false;
    std::string code(countryCode);
    // "gb" becomes "GB" and is found, while "GBR" has failed the length test. The unsigned char
    // matters because toupper is undefined for negative values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return std::find(kRegion.begin(), kRegion.end(), code) != kRegion.end();
}

std::string Settings::GetString() {
    // Prints the effective consent, so it can be True with ConsentIsSelect False.
    return std::string("InEU: ") + word(InEU()) + " ConsentIsSelect: " + word(ConsentIsSelect()) +
           " Consent: " + word(Consent());
}

} // namespace Pelk::GDPR
