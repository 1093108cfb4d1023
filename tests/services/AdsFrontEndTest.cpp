/*
 * Runs MyAdsFrontEnd against scripted ad providers and against the game's own HouseAdsProvider,
 * counting what gets paid. The fixture points the static AdsPayouts callbacks at lambdas that
 * count into `paid`, and FakeAnalytics keeps the reported events. A test adds its providers, calls
 * Init, then lets frames run with settle() so that loads and results pass through the
 * DoOnMainThread queue before anything is checked. Retries, video length and the pause hold run on
 * the harness's real seconds, while the wait between menu interstitials runs on its device time,
 * so the two are advanced separately.
 */
#include "services/AdsPayouts.h"
#include "services/ConsentSettings.h"
#include "services/HouseAdsProvider.h"
#include "services/MyAdsFrontEnd.h"
#include "support/FakeServices.h"
#include "support/ScriptedAdsProvider.h"

#include "core/DoOnMainThread.h"
#include "core/Localization.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace {

class AdsFrontEndTest : public ::testing::Test {
protected:
    // The main-thread queue is static, so it is emptied before use, and it drains only while a
    // DoOnMainThread component gets frames. The lambdas capture `this` and read `showAds` and
    // `menuAllowed` when called, so a test can flip either flag halfway through.
    void SetUp() override {
        engine::Log::setStderr(false);
        DoOnMainThread::Clear();
        h->dontDestroyOnLoad(h->createObject("main thread"));
        h->find("main thread")->addComponent<DoOnMainThread>();
        AdsPayouts::addHp = [this] { ++paid["Add_HP"]; };
        AdsPayouts::addFood = [this] { ++paid["Add_Food"]; };
        AdsPayouts::addDinoHp = [this] { ++paid["Add_Dino_HP"]; };
        AdsPayouts::resurrect = [this] { ++paid["Resurrect"]; };
        AdsPayouts::adsChest = [this] { ++paid["ParachuteRewardVideo"]; };
        AdsPayouts::offer = [this](const std::string& offer) { ++paid["offer " + offer]; };
        AdsPayouts::showAds = [this] { return showAds; };
        AdsPayouts::menuInterstitialAllowed = [this] { return menuAllowed; };
        AdsPayouts::interstitialBonus = [this] { ++paid["bonus"]; };
    }
    // The payouts are static and hold `this`; left in place they would point at a destroyed
    // fixture when the next test runs.
    void TearDown() override {
        AdsPayouts::addHp = AdsPayouts::addFood = AdsPayouts::addDinoHp = AdsPayouts::resurrect =
            AdsPayouts::adsChest = AdsPayouts::interstitialBonus = nullptr;
        AdsPayouts::offer = nullptr;
        AdsPayouts::showAds = AdsPayouts::menuInterstitialAllowed = nullptr;
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
    }
    // The manager takes ownership, so the reference is taken before the move. Call order sets
    // provider priority: the first one added is asked first.
    ScriptedAdsProvider& add(AdsProviderID id = AdsProviderID::ENGINE) {
        auto p = std::make_unique<ScriptedAdsProvider>(id);
        ScriptedAdsProvider& ref = *p;
        ads.Manager().Add(std::move(p));
        return ref;
    }
    /// A few frames: the providers' answers come in and the main-thread queue drains.
    void settle() { h.runRealSeconds(0.25); }

    // Declared first because `ads` is built from its engine and has to be destroyed before it.
    engine::testing::Harness h;
    FakeAnalytics analytics;
    MyAdsFrontEnd ads{h.engine()};
    // Reading with [] inserts a zero entry, which matters wherever a test also checks the size or
    // emptiness of the map.
    std::map<std::string, int> paid;
    bool showAds = true;
    bool menuAllowed = true;
};

TEST_F(AdsFrontEndTest, EveryPlacementPaysItsOwnRewardOnceForAWatchedVideoAndNothingOtherwise) {
    ScriptedAdsProvider& p = add();
    ads.Init();
    settle();
    const char* placements[] = {"Add_HP", "Add_Food", "Add_Dino_HP", "Resurrect", "ParachuteRewardVideo",
                                "offer_watch_ads"};
    for (const char* placement : placements) {
        for (AdsShowResult result : {AdsShowResult::finished, AdsShowResult::skipped, AdsShowResult::failed}) {
            paid.clear();
            p.showResult = result;
            // Each of the 18 turns needs a fresh video, so this also checks that a new one loads
            // after a finished, a skipped and a failed show alike.
            ASSERT_TRUE(ads.IsRewardedVideoLoaded());
            ads.ShowRewardedVideo(placement);
            settle();
            settle();
            // The offer payout receives the placement as its argument and the fixture puts "offer
            // " before it, giving "offer offer_watch_ads".
            const std::string key = std::string(placement) == "offer_watch_ads" ? "offer offer_watch_ads" : placement;
            const int expected = result == AdsShowResult::finished ? 1 : 0;
            // This read creates the key even when nothing was paid, so the size below is 1 for all
            // three results. Swapping the two checks would give size 0 for a skipped video.
            EXPECT_EQ(paid[key], expected) << placement << " " << int(result);
            EXPECT_EQ(paid.size(), 1u) << placement << ": another placement was paid";
        }
    }
    // The watched ones were reported, each with its placement.
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "ADS/Rewarded Video/Resurrect"),
              analytics.calls.end());
}

TEST_F(AdsFrontEndTest, AVideoPaysThePlacementItWasShownForWhateverIsShownAfterIt) {
    ScriptedAdsProvider& p = add();
    ScriptedAdsProvider& other = add(AdsProviderID::HOUSE);
    // The first provider's interstitial load fails, so the interstitial has to come from the
    // second while the first is busy with its video.
    p.interstitialLoads = {false};
    ads.Init();
    settle();
    p.showResult.reset(); // the video stays on screen
    ads.ShowRewardedVideo("Add_HP");
    // Another show moves the front end's last placement while the video plays.
    EXPECT_TRUE(ads.ShowInterstitial("death"));
    EXPECT_EQ(std::count(other.calls.begin(), other.calls.end(), "show interstitial"), 1);
    // Moves the current placement again, this time without a show. A payout that looked the
    // placement up at finish time would pay Resurrect.
    ads.SetPath("Resurrect");
    p.Finish(AdsShowResult::finished);
    p.Finish(AdsShowResult::finished); // a network that reports twice
    settle();
    // Comparing the whole map rules out a second Add_HP and a payment to any other placement in
    // one check.
    EXPECT_EQ(paid, (std::map<std::string, int>{{"Add_HP", 1}}));
}

TEST_F(AdsFrontEndTest, APerShowPayoutReplacesThePlacementsReward) {
    add();
    ads.Init();
    settle();
    int own = 0;
    // The callback given with the show takes the place of the adsChest payout, so the count lands
    // in `own` and `paid` stays empty.
    ads.ShowRewardedVideo("ParachuteRewardVideo", [&own] { ++own; });
    settle();
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdsFrontEndTest, AnOfflineFirstStartIsRetriedWithAGrowingWaitUntilAVideoLoads) {
    ScriptedAdsProvider& p = add();
    // One answer per load attempt, in order: two failures, then a video.
    p.videoLoads = {false, false, true};
    ads.Init();
    settle();
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    // The quarter second of settle() has already run off the wait, hence a range of one second
    // instead of an exact value.
    EXPECT_GT(p.video.RetryIn(), AdUnit::kFirstRetrySeconds - 1);
    EXPECT_LE(p.video.RetryIn(), AdUnit::kFirstRetrySeconds);
    // Long enough for the first retry to happen and fail, which starts the second wait.
    h.runRealSeconds(5);
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    EXPECT_GT(p.video.RetryIn(), 5.f); // the second wait is longer
    // Outlasts the second wait, so the third attempt runs and succeeds.
    h.runRealSeconds(10.5);
    ASSERT_TRUE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo("Add_Food");
    settle();
    EXPECT_EQ(paid["Add_Food"], 1);
}

TEST_F(AdsFrontEndTest, AnswersFromAnotherThreadArePaidOnceOnTheMainThread) {
    ScriptedAdsProvider& p = add();
    p.fromWorker = true;
    ads.Init();
    // Joining first guarantees that the workers' answers are queued before settle() drains the
    // queue; otherwise the check below would race with them.
    p.JoinWorkers();
    settle();
    ASSERT_TRUE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo("Resurrect");
    p.JoinWorkers();
    settle();
    EXPECT_EQ(paid["Resurrect"], 1);
}

TEST_F(AdsFrontEndTest, TheFirstProviderWithAVideoServesIt) {
    ScriptedAdsProvider& first = add(AdsProviderID::ENGINE);
    ScriptedAdsProvider& second = add(AdsProviderID::HOUSE);
    // Only the first load fails, and its retry is further off than settle() runs, so the first
    // provider is still empty when the video is asked for.
    first.videoLoads = {false};
    ads.Init();
    settle();
    ads.ShowRewardedVideo("Add_HP");
    settle();
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "show video"), 0);
    EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "show video"), 1);
    EXPECT_EQ(paid["Add_HP"], 1);
}

TEST_F(AdsFrontEndTest, OnlyARealInterstitialHoldsNormalSpeedAndThenPutsThePauseBack) {
    ScriptedAdsProvider& p = add();
    p.interstitialLoads = {false};
    ads.Init();
    settle();
    h->time().setTimeScale(0); // a window pauses the game
    // Nothing is loaded, so the call returns false and must leave the pause alone: the time scale
    // is still 0 afterwards.
    EXPECT_FALSE(ads.ShowInterstitial("Save_And_Exit"));
    settle();
    EXPECT_EQ(h->time().timeScale(), 0.f);
    // The retry counts real seconds, so it comes due even though the game is paused.
    h.runRealSeconds(AdUnit::kFirstRetrySeconds);
    ASSERT_TRUE(ads.IsInterstitialLoaded());
    EXPECT_TRUE(ads.ShowInterstitial("Save_And_Exit"));
    // Shortly after the show the speed is held at 1; by 0.7 seconds the 0 from before the show is
    // back.
    h.step(0.1);
    EXPECT_EQ(h->time().timeScale(), 1.f);
    h.runRealSeconds(0.6);
    EXPECT_EQ(h->time().timeScale(), 0.f);
}

TEST_F(AdsFrontEndTest, TheMenuInterstitialWaitsSevenMinutesOnAnIslandAndPaysItsBonusOnce) {
    ScriptedAdsProvider& p = add();
    ads.Init();
    settle();
    ads.OnIslandLoaded();
    h.deviceTime().advance(6min);
    ads.OnMenuClosed();
    settle();
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "show interstitial"), 0);
    // 6 minutes plus 61 seconds is 7:01, just past the seven-minute wait.
    h.deviceTime().advance(61s);
    menuAllowed = false; // the creature tutorial is still on, or a fight
    // Being refused here must not restart the wait, or the next call would show nothing.
    ads.OnMenuClosed();
    menuAllowed = true;
    ads.OnMenuClosed();
    settle();
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "show interstitial"), 1);
    EXPECT_EQ(paid["bonus"], 1);
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "ADS/Interstitial/Hide_Inventory_exit"),
              analytics.calls.end());
    // A watched video restarts the five minutes too.
    h.deviceTime().advance(6min);
    ads.ShowRewardedVideo("Add_HP");
    settle();
    // Only 4 minutes have gone since the video, although 10 have gone since the interstitial, so
    // no second one is shown.
    h.deviceTime().advance(4min);
    ads.OnMenuClosed();
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "show interstitial"), 1);
}

TEST_F(AdsFrontEndTest, TimeInTheBackgroundDoesNotCountTowardTheWait) {
    add();
    ads.Init();
    settle();
    ads.OnIslandLoaded();
    h.deviceTime().advance(3min);
    ads.OnPause(true);
    // Of the 13 minutes so far only the 3 before the pause count. Adding 4:01 after the resume
    // makes 7:01 and passes the limit.
    h.deviceTime().advance(10min);
    ads.OnPause(false);
    EXPECT_FALSE(ads.IsTimePassed(MyAdsFrontEnd::kMenuInterstitialMinutes));
    h.deviceTime().advance(4min + 1s);
    EXPECT_TRUE(ads.IsTimePassed(MyAdsFrontEnd::kMenuInterstitialMinutes));
}

TEST_F(AdsFrontEndTest, WithAdsOffInterstitialsAreSkippedButVideosStillPlayAndPay) {
    ScriptedAdsProvider& p = add();
    ads.Init();
    settle();
    showAds = false;
    // True although nothing is shown: with ads off the caller has no ad to wait for. False is kept
    // for an ad that was wanted but not loaded.
    EXPECT_TRUE(ads.ShowInterstitial("death"));
    ads.ShowRewardedVideo("Add_HP");
    settle();
    EXPECT_EQ(std::count(p.calls.begin(), p.calls.end(), "show interstitial"), 0);
    EXPECT_EQ(paid["Add_HP"], 1);
}

TEST_F(AdsFrontEndTest, ProvidersStartOnlyAtInitAndAskPersonalisedAdsOnlyWithConsent) {
    ScriptedAdsProvider& p = add();
    settle();
    EXPECT_TRUE(p.calls.empty());
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    ads.ShowRewardedVideo("Add_HP");
    settle();
    EXPECT_TRUE(paid.empty());
    // Both settings have to be stored before Init, because that is when the provider is told which
    // kind of ads to ask for.
    Pelk::GDPR::Settings::ConsentIsSelect(true);
    Pelk::GDPR::Settings::Consent(true);
    ads.Init();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"init personalised"}));
}

TEST_F(AdsFrontEndTest, WithNoProviderVideosAreOff) {
    ads.Init();
    EXPECT_TRUE(ads.VideosOff());
    EXPECT_FALSE(ads.IsRewardedVideoLoaded());
    EXPECT_TRUE(ads.ShowInterstitial("Save_And_Exit")); // ads are off: nothing to wait for
}

// The game's own ads ------------------------------------------------------------------------------

class HouseAdsTest : public AdsFrontEndTest {
protected:
    void SetUp() override {
        // The base goes first: it puts the payouts and the queue's component in place before the
        // provider starts.
        AdsFrontEndTest::SetUp();
        auto p = std::make_unique<HouseAdsProvider>(h.engine());
        house = p.get();
        ads.Manager().Add(std::move(p));
        ads.Init();
        settle();
    }
    // The panel object may not exist, so a null result counts as not up.
    bool panelUp() {
        engine::GameObject* o = h->find("HouseAd");
        return o && o->activeInHierarchy();
    }
    HouseAdsProvider* house = nullptr;
};

TEST_F(HouseAdsTest, AVideoCountsDownOnThePanelAndThenPaysOnce) {
    ASSERT_TRUE(ads.IsRewardedVideoLoaded());
    h->time().setTimeScale(0); // the refill panel's window pauses the game; the ad runs on real time
    ads.ShowRewardedVideo("Add_HP");
    h.step(0.1);
    ASSERT_TRUE(panelUp());
    // With the 0.1 step before it, about 0.9 seconds of the video are left, and the 1.3 seconds
    // further down run past the end.
    h.runRealSeconds(HouseAdsProvider::kVideoSeconds - 1);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(house->Showing());
    h.runRealSeconds(1.3);
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(paid, (std::map<std::string, int>{{"Add_HP", 1}}));
    settle();
    EXPECT_TRUE(ads.IsRewardedVideoLoaded()); // the next one is in
}

TEST_F(HouseAdsTest, ClosingAVideoEarlyPaysNothingWhileClosingAnInterstitialEndsIt) {
    ads.ShowRewardedVideo("Resurrect");
    h.step(0.1);
    house->Close();
    // Runs beyond the full length to show that the closed video's countdown does not pay later.
    h.runRealSeconds(HouseAdsProvider::kVideoSeconds + 1);
    EXPECT_TRUE(paid.empty());
    ads.OnIslandLoaded();
    // Past the seven-minute wait that OnIslandLoaded started, so closing the menu brings up an
    // interstitial.
    h.deviceTime().advance(8min);
    ads.OnMenuClosed();
    h.step(0.1);
    ASSERT_TRUE(panelUp());
    house->Close();
    settle();
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(paid["bonus"], 1);
}

} // namespace
