/*
 * Checks how BuildSettings picks service keys and product names from static state: the current
 * market, the debug flag and the keys stored for each market. Tests store keys first, then switch
 * Market or isDebug and read the getters, which answer for the values set at that moment. Key
 * validation is tested both through SetServiceKeys and directly.
 */
#include "core/BuildSettings.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

// Well-formed samples: 48 and 32 hex digits for the ads and promo keys, in lower and upper case,
// and the 8-4-4-4-12 form for the analytics keys.
const std::string kAds(48, 'a');
const std::string kGuid = "0123abcd-0123-4567-89ab-0123456789ab";
const std::string kTestGuid = "ffffffff-0000-1111-2222-333333333333";
const std::string kPromo(32, 'F');

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override {
        // Keys are stored per market, so each market is emptied in turn.
        for (TargetMarket m : {TargetMarket::GOOGLE, TargetMarket::AMAZON, TargetMarket::IOS})
            BuildSettings::SetServiceKeys(m, {});
        BuildSettings::SetAnalyticsTestKey("");
        BuildSettings::isDebug = false;
        BuildSettings::Market = TargetMarket::GOOGLE;
        engine::Log::setStderr(true);
    }
};

TEST_F(BuildSettingsTest, KeysFollowTheMarketAndTheDebugFlag) {
    BuildSettings::SetServiceKeys(TargetMarket::IOS, {kAds, kGuid, kPromo});
    BuildSettings::SetServiceKeys(TargetMarket::AMAZON, {"", kGuid, kPromo});
    BuildSettings::SetAnalyticsTestKey(kTestGuid);

    BuildSettings::Market = TargetMarket::IOS;
    EXPECT_EQ(BuildSettings::adsKey(), kAds);
    EXPECT_EQ(BuildSettings::analyticsKey(), kGuid);
    EXPECT_EQ(BuildSettings::crossPromoKey(), kPromo);
    BuildSettings::isDebug = true;
    EXPECT_EQ(BuildSettings::analyticsKey(), kTestGuid);

    BuildSettings::isDebug = false;
    BuildSettings::Market = TargetMarket::AMAZON;
    // AMAZON was given kPromo above, yet its cross-promo key reads as empty.
    EXPECT_EQ(BuildSettings::crossPromoKey(), "");
    // A value outside the named markets must give empty strings, not another market's data.
    BuildSettings::Market = static_cast<TargetMarket>(7);
    EXPECT_EQ(BuildSettings::adsKey(), "");
    EXPECT_EQ(BuildSettings::productName(), "");
    EXPECT_EQ(BuildSettings::bundle(), "");
    BuildSettings::Market = TargetMarket::GOOGLE;
    EXPECT_EQ(BuildSettings::productName(), "Tessarine");
    EXPECT_EQ(BuildSettings::bundle(), "com.tovalink.brambleholt");
}

TEST_F(BuildSettingsTest, AMalformedKeyIsDroppedAndItsValueNeverLogged) {
    engine::LogCapture log;
    // Twelve valid hex digits, so only the length is wrong. The call returns false, but the good
    // analytics key beside it is still stored.
    const std::string secretButShort = "deadbeefcafe";
    EXPECT_FALSE(BuildSettings::SetServiceKeys(TargetMarket::GOOGLE, {secretButShort, kGuid, ""}));
    EXPECT_EQ(BuildSettings::adsKey(), "");
    EXPECT_EQ(BuildSettings::analyticsKey(), kGuid);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "ads key for GOOGLE"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find(secretButShort), std::string::npos);
}

TEST_F(BuildSettingsTest, KeyForms) {
    struct Case {
        std::string key;
        bool guid;
    };
    // The bad forms are one digit short, a 0 in place of the first hyphen, a g among the hex
    // digits, and one character too many.
    for (const Case& c : {Case{kGuid, true}, Case{"0123abcd-0123-4567-89ab-0123456789a", false},
                          Case{"0123abcd00123-4567-89ab-0123456789ab", false},
                          Case{"0123abcg-0123-4567-89ab-0123456789ab", false}, Case{kGuid + "-", false}})
        EXPECT_EQ(BuildSettings::isGuidKey(c.key), c.guid) << c.key;
    EXPECT_TRUE(BuildSettings::isHexKey(kAds, 48));
    EXPECT_FALSE(BuildSettings::isHexKey(kAds + "0", 48));
}

} // namespace
