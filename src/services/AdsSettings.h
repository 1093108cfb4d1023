#pragma once

/// The player's choice of ads, kept in the settings store under "AdsProvider": the game's own
/// house ads (the default) or none, in which case video buttons say that videos are off.
class AdsSettings {
public:
    static bool HouseAds();
    static void HouseAds(bool on);
};
