#pragma once

#include <string>

enum class TargetMarket : int { GOOGLE = 0, AMAZON = 1, IOS = 2 };

/// The service keys of one market. They are settings of the build, given to the game when it
/// starts; they are never part of the source and never written to the log.
struct ServiceKeys {
    std::string adsKey;        ///< ads-mediation application key: 48 hexadecimal digits
    std::string analyticsKey;  ///< analytics key: a GUID, 8-4-4-4-12 hexadecimal digits
    std::string crossPromoKey; ///< cross-promotion key: 32 hexadecimal digits
};

/// What this build is: its number, its flavour flags, its market and the per-market names, ids
/// and service keys.
class BuildSettings {
public:
    static constexpr int version = 460;
    /// Debug build: debug log, admin panel, test analytics key. Set once at start-up.
    inline static bool isDebug = false;
    /// Free build: ads are shown unless a no-ads pack is owned.
    inline static bool isFree = true;
    inline static TargetMarket Market = TargetMarket::GOOGLE;
    /// The maker's web site root, with its closing slash (the feedback page lives below it).
    inline static const std::string makerSiteRoot = "https://tessarine.example/";
    /// The publisher's name in the store, for the more-games search.
    inline static const std::string publisherStoreName = "Tessarine";

    inline static const std::string nameGoogleFree = "Tessarine";
    inline static const std::string nameAmazonFree = "Tessarine";
    inline static const std::string nameIOSFree = "Tessarine";
    inline static const std::string bundleGoogleFree = "com.tovalink.brambleholt";
    inline static const std::string bundleAmazonFree = "com.tovalink.brambleholt";
    inline static const std::string bundleIOSFree = "com.tovalink.brambleholt";

    /// The current market's product name and application id; empty for a market outside the
    /// enumeration.
    static std::string productName();
    static std::string bundle();
    static const std::string& bundleGoogle() { return bundleGoogleFree; }
    static const std::string& bundleAmazon() { return bundleAmazonFree; }
    static const std::string& bundleIOS() { return bundleIOSFree; }

    /// The current market's keys. The analytics key is the test key whenever isDebug is set;
    /// the cross-promotion key is always empty for AMAZON. Empty when not configured.
    static std::string adsKey();
    static std::string analyticsKey();
    static std::string crossPromoKey();

    /// Installs a market's keys. A key that does not have its expected form is dropped with a
    /// warning that names the key, not its value. Returns false when any key was dropped.
    static bool SetServiceKeys(TargetMarket market, ServiceKeys keys);
    static bool SetAnalyticsTestKey(std::string key);
    /// Reads the keys from the environment: TESSARINE_<MARKET>_ADS_KEY, _ANALYTICS_KEY and
    /// _CROSS_PROMO_KEY for GOOGLE, AMAZON and IOS, and TESSARINE_ANALYTICS_TEST_KEY.
    static void LoadServiceKeysFromEnvironment();

    /// The expected forms of the keys.
    static bool isHexKey(const std::string& key, std::size_t digits);
    static bool isGuidKey(const std::string& key);
};
