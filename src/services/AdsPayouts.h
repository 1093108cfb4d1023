#pragma once

#include <functional>
#include <string>
#include <string_view>

/// What a rewarded placement pays when its video was watched to the end, and what the ads ask of
/// the game. The subsystems that own the rewards set these once; an unset payout pays nothing.
struct AdsPayouts {
    static inline std::function<void()> addHp, addFood, addDinoHp, resurrect, adsChest;
    /// Every other placement is the name of a watch-video offer.
    static inline std::function<void(const std::string& offer)> offer;

    /// Whether ads are shown at all (the free build, no no-ads purchase or flag).
    static inline std::function<bool()> showAds;
    /// Whether the game-menu interstitial may come now (the creature tutorial is over, no battle).
    static inline std::function<bool()> menuInterstitialAllowed;
    /// The game-menu interstitial's thanks: 5 gold and the toast.
    static inline std::function<void()> interstitialBonus;

    /// Pays placement by the fixed names in order, else as an offer. An empty one pays nothing.
    static void Pay(std::string_view placement);
};
