/*
 * Tests how the game opens its links and which addresses may be opened at all. A request launches
 * an app link and starts a timer; if the focus has not been lost when the timer runs out, the web
 * link is opened as well. The fixture records launches in a list and keeps timers as plain
 * functions, so a test decides when time runs out and nothing really waits. Further tests check
 * the store links of each market and the rules an address must pass.
 */
#include "services/GameURL.h"
#include "services/LinkOpener.h"
#include "services/LinkPolicy.h"

#include "core/BuildSettings.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The opener with a recording launcher and a timer the test fires by hand.
struct Links : ::testing::Test {
    // The lists are declared before links because its two callbacks write to them through this.
    std::vector<std::string> opened;
    std::vector<std::function<void()>> timers;
    bool launchWorks = true;
    LinkOpener links{[this](const std::string& url) {
                         opened.push_back(url);
                         return launchWorks;
                     },
                     [this](std::function<void()> elapsed) { timers.push_back(std::move(elapsed)); }};
    // Timers are numbered in the order they were started. A number that was never started makes at
    // throw, which fails the test.
    void fire(std::size_t i) { timers.at(i)(); }
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override {
        engine::Log::setStderr(true);
        // Market is global and one test changes it; left alone, later tests would get another
        // store's links.
        BuildSettings::Market = TargetMarket::GOOGLE;
    }
};

TEST_F(Links, AnAppLinkThatNoAppTakesFallsBackToTheWebLinkAfterTheTimer) {
    links.OpenUrlFacebook();
    EXPECT_EQ(opened, std::vector<std::string>{GameURL::urlFBGroupApp});
    ASSERT_EQ(timers.size(), 1u);
    fire(0);
    EXPECT_EQ(opened, (std::vector<std::string>{GameURL::urlFBGroupApp, GameURL::urlFBGroup}));
}

TEST_F(Links, ASecondLinkWhileOneWaitsIsIgnoredButLinksWorkAgainAfterTheFallback) {
    links.OpenUrlVKontakte();
    links.OpenUrlFacebook(); // within the second: ignored
    EXPECT_EQ(opened.size(), 1u);
    fire(0);
    // Nothing took the focus (the desktop kept it): later links still open.
    EXPECT_FALSE(links.isWaiting());
    links.OpenUrlReview();
    EXPECT_EQ(opened.back(), GameURL::urlReviewGoogleApp);
}

TEST_F(Links, LosingTheFocusCancelsTheFallbackAndAStaleTimerDoesNotFireANewRequestsEarly) {
    links.OpenUrlHelp();
    links.OnFocusChanged(false); // the app link opened another app
    links.OpenUrlMoreApps();
    // Timer 0 belongs to the help request, whose wait ended when the focus was lost. If it were
    // taken for the new request's timer, the web link would open before timer 1 had run.
    fire(0); // the first request's timer: stale
    EXPECT_EQ(opened, (std::vector<std::string>{GameURL::urlVKHelpApp, GameURL::urlMoreAppsGoogleApp}));
    EXPECT_TRUE(links.isWaiting());
    fire(1);
    EXPECT_EQ(opened.back(), GameURL::urlMoreAppsGoogle);
}

TEST_F(Links, EachMarketHasItsOwnStoreLinksAndOtherMarketsOpenNothing) {
    BuildSettings::Market = TargetMarket::AMAZON;
    EXPECT_EQ(GameURL::urlReview(true), GameURL::urlReviewAmazone);
    EXPECT_EQ(GameURL::urlMoreApps(false), GameURL::urlMoreAppsAmazone);
    BuildSettings::Market = TargetMarket::IOS;
    EXPECT_EQ(GameURL::urlReview(false), GameURL::urlReviewIOS);
    // A value that matches none of the markets, so the lookup gives an empty link. The opener
    // still starts a timer, or fire(0) would throw, but neither the first attempt nor the fallback
    // launches anything.
    BuildSettings::Market = static_cast<TargetMarket>(7);
    EXPECT_EQ(GameURL::urlReview(true), "");
    links.OpenUrlReview();
    fire(0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(GameURL::urlVK(true), GameURL::urlVKGroupApp); // social links for every market
}

TEST_F(Links, OnlyListedHostsOverHttpsAndTheStoreAppSchemesReachTheSystem) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=a.b&utm_source=crosspromo", true},
        {"HTTPS://VK.COM/tessarine", true},
        {"market://details?id=a.b", true},
        {"itms-apps://apps.apple.com/app/id1", true},
        {"http://play.google.com/store", false},           // plain HTTP
        {"https://evil.example/", false},                  // not listed
        {"https://play.google.com.evil.example/", false},  // a listed name as a prefix
        {"https://play.google.com@evil.example/", false},  // user part
        {"https://play.google.com:8443/", false},          // port
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},                                 // an option for the handler
        {"https://vk.com/a b", false},                     // space
        {"https://vk.com/a\nb", false},                    // control character
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkPolicy::Allows(c.url), c.allowed) << c.url;
        // Cleared for each address, so the size is 1 or 0 for this one alone. This shows that
        // OpenURL obeys the policy, beyond the policy giving the right answer.
        opened.clear();
        links.OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    }
    EXPECT_FALSE(LinkPolicy::Allows(std::string(LinkPolicy::kMaxLength + 1, 'a')));
}

} // namespace
