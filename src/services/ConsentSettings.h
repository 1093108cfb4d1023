#pragma once

#include <string>
#include <string_view>

namespace Pelk::GDPR {

/// The stored consent: whether the player is in the consent region, whether a choice was made,
/// and the choice. What starts (the ad providers) and what is sent (analytics) reads Consent.
class Settings {
public:
    /// "GDPR_SETTINGS_EU", default 1: in the region until a look-up says otherwise.
    static bool InEU();
    static void InEU(bool value);
    /// "GDPR_SETTINGS_FIRST": the player has made a choice in the dialog.
    static bool ConsentIsSelect();
    static void ConsentIsSelect(bool value);
    /// The stored choice once made; before that, consent is assumed exactly outside the region.
    static bool Consent();
    static void Consent(bool value);
    /// Whether a two-letter country code is in the consent region (any letter case).
    static bool Check(std::string_view countryCode);
    /// "InEU: True ConsentIsSelect: False Consent: False" (for the debug log).
    static std::string GetString();
};

} // namespace Pelk::GDPR
