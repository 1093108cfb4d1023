/*
 * Kills the player through the hub and checks what the death panel then offers, charges and
 * records. The fixture builds the panel's object tree by hand and points its teleport and shop
 * callbacks at counters. A test dies with dieTimes, lets frames run, calls the button handlers
 * directly and reads the hub, the wallet and the advert recorder. Deaths add up within a test, so
 * the number given to dieTimes picks the phase: up to three are free, and the fourth brings the
 * paid options.
 */
#include "PlayerFixture.h"

#include "player/PanelAfterResurrect.h"
#include "player/PanelDie.h"

#include "core/PlayerPrefsX.h"

#include "items/Balance.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// The harness's device clock: 2026-01-01 12:00 UTC, seconds since the panel's base date.
constexpr std::int32_t kNow = std::int32_t(1767268800 - PanelDie::kStartTimeSeconds);

// Members are built from top to bottom and destroyed in reverse, so the player world f exists
// before the bus and the advert recorder and outlives them.
struct DeathPanel : ::testing::Test {
    PlayerFixture f{playerItemTable("")};
    PlayerBus bus;
    FakeAdsFrontEnd ads;
    PanelDie* die = nullptr;
    int respawns = 0, shopOpened = 0;
    bool shop = false;

    // The component sits on the holder, while the child object "Panel" is what gets shown and
    // hidden. Hiding the child therefore leaves the component's own object active for the next
    // death.
    DeathPanel() {
        engine::GameObject* holder = f.h->createObject("Die");
        die = holder->addComponent<PanelDie>();
        engine::GameObject* panel = f.h->createObject("Panel", &holder->transform());
        die->panel = panel;
        auto child = [&](const char* name) { return f.h->createObject(name, &panel->transform()); };
        die->btnResurrectAds = child("Ads");
        die->btnResurrectGold = child("Gold");
        die->btnMoveToPoint = child("Bed");
        die->bloodScreen = child("Blood");
        die->lowerPanel = child("Lower");
        die->Reason = child("Reason")->addComponent<engine::Text>();
        panel->setActive(false);
        // Takes the place of the move to the bed: it counts the call and revives at once, so the
        // panel can close without a world to teleport in.
        PanelDie::teleportOnDeath = [this] {
            ++respawns;
            f.hub().Resurrect();
        };
        // Both callbacks read or change the fixture when called, so a test can open and close the
        // shop in the middle of a countdown.
        die->shopOpen = [this] { return shop; };
        die->openShopCoins = [this] { ++shopOpened; };
        f.hub().tutorial.tutorialQuest = true;
    }
    // The callback is static and captures this fixture; left in place, it would point at a
    // destroyed object during the next test.
    ~DeathPanel() override { PanelDie::teleportOnDeath = nullptr; }
    // Reviving before each blow makes n separate deaths instead of one. The revival goes straight
    // to the hub, so it does not add to respawns. Only the last death gets a frame, yet the
    // earlier ones still count, as dieTimes(4) reaching the paid options shows.
    void dieTimes(int n) {
        for (int i = 0; i < n; ++i) {
            f.hub().Resurrect();
            f.hub().AddHP(-1000, PlayerDeathReason::Wound);
        }
        f.h.step();
    }
    bool on(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
};

TEST_F(DeathPanel, TheFirstThreeDeathsOfferOnlyTheFreeRespawnAtTheBed) {
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        dieTimes(1);
        ASSERT_TRUE(die->shown());
        EXPECT_TRUE(on(die->btnMoveToPoint));
        EXPECT_FALSE(on(die->btnResurrectGold));
        EXPECT_FALSE(on(die->btnResurrectAds));
        EXPECT_FALSE(on(die->bloodScreen));
        f.h.runScaledSeconds(2);
        EXPECT_TRUE(on(die->lowerPanel)) << "the options come after the grave";
        EXPECT_FALSE(die->counting()) << "no countdown for a free respawn";
        die->BtnMoveToPointClick();
        EXPECT_EQ(respawns, death);
        EXPECT_FALSE(die->shown());
    }
    EXPECT_TRUE(ads.calls.empty()) << "no advert after a free respawn";
}

TEST_F(DeathPanel, FromTheFourthDeathThePaidOptionsLastTenSecondsAndHoldWhileTheShopIsOpen) {
    ads.videoLoaded = true;
    dieTimes(4);
    ASSERT_TRUE(die->shown());
    EXPECT_TRUE(on(die->btnResurrectGold));
    EXPECT_TRUE(on(die->btnResurrectAds));
    EXPECT_FALSE(on(die->btnMoveToPoint));
    // countdown() is a fraction, not seconds: once the grave time is over, 5 of the 10 seconds
    // leave 0.5.
    f.h.runScaledSeconds(PanelDie::kGraveSeconds + 5);
    EXPECT_NEAR(die->countdown(), 0.5f, 0.03f);
    shop = true;
    // Twenty seconds would run the countdown out twice over. It does not merely stop at 0.5 but
    // goes back to 1, so the player has the full ten seconds again after closing the shop.
    f.h.runScaledSeconds(20);
    EXPECT_FLOAT_EQ(die->countdown(), 1) << "held full while the shop is open";
    shop = false;
    // The extra 0.2 s lets the countdown end despite the rounding of time to frames.
    f.h.runScaledSeconds(10.2);
    EXPECT_FALSE(on(die->btnResurrectGold));
    EXPECT_TRUE(on(die->btnMoveToPoint)) << "only the bed is left";
    die->BtnMoveToPointClick();
    // One, not four: the revivals inside dieTimes bypass the teleport callback.
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"interstitial death"});
}

TEST_F(DeathPanel, TheRewardedResurrectionIsStampedOnlyWhenAVideoPlays) {
    dieTimes(4);
    EXPECT_FALSE(on(die->btnResurrectAds)) << "no video ready";
    // The handler is called although its button is hidden. It has to refuse by itself, for a stamp
    // without a video would cost the player the next half hour.
    die->BtnResurrectClickAds();
    EXPECT_EQ(f.hub().statistic.resurrectTime, 0);
    EXPECT_EQ(f.hub().statistic.resurrectADSUsed, 0);
    EXPECT_TRUE(ads.calls.empty());

    ads.videoLoaded = true;
    die->BtnResurrectClickAds();
    EXPECT_EQ(f.hub().statistic.resurrectTime, kNow);
    EXPECT_EQ(f.hub().statistic.resurrectADSUsed, 1);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"video Resurrect"});
    EXPECT_TRUE(f.hub().isDead) << "the video's end revives";

    // Plays the part of the finished video, which the recorder does not deliver. The next death
    // comes moments after the stamp, so the button stays hidden although a video is still loaded.
    f.hub().Resurrect();
    f.h.step();
    EXPECT_FALSE(die->shown());
    dieTimes(1);
    EXPECT_FALSE(on(die->btnResurrectAds)) << "once per half hour";
}

TEST_F(DeathPanel, TheVideoComesBackHalfAnHourAfterTheLastOneByTheDeviceClock) {
    // More than 1800 s must have passed: exactly 1800 is refused and 1801 allowed. A stamp of 0
    // means no video was used yet. A clock set back by 600 s gives a negative difference, which is
    // refused too.
    struct Case {
        std::int32_t stamp, now;
        bool allowed;
    } const cases[] = {{0, kNow, true},
                       {kNow, kNow + 1800, false},
                       {kNow, kNow + 1801, true},
                       {kNow, kNow - 600, false},
                       {kNow - 4000, kNow, true}};
    for (const Case& c : cases)
        EXPECT_EQ(PanelDie::RewardedAllowed(c.stamp, c.now), c.allowed) << c.stamp << " " << c.now;
}

TEST_F(DeathPanel, GoldRevivesAtExactlyTheReviveAndOpensTheShopBelowIt) {
    dieTimes(4);
    // One short of the price of 100. The refusal must leave the wallet as it was, while the exact
    // price below empties it to 0.
    Balance::golds(99);
    die->BtnResurrectForMoneyClick();
    EXPECT_TRUE(f.hub().isDead);
    EXPECT_EQ(shopOpened, 1);
    EXPECT_FLOAT_EQ(Balance::golds(), 99);
    Balance::golds(100);
    die->BtnResurrectForMoneyClick();
    EXPECT_FALSE(f.hub().isDead);
    EXPECT_FLOAT_EQ(Balance::golds(), 0);
    EXPECT_EQ(f.hub().statistic.resurrectGoldUsed, 1);
    EXPECT_FLOAT_EQ(f.hub().stats.GetStatValue(StatEnum::HP), f.hub().stats.GetStatValue(StatEnum::MAX_HP));
}

TEST_F(DeathPanel, TheReasonShowsOnlyForADeathWithOne) {
    // No frame runs before the check, so the text must be set while the death is being reported.
    // Only the key is searched for, which leaves the words around it free to change.
    f.hub().AddHP(-1000, PlayerDeathReason::Starving);
    EXPECT_TRUE(die->Reason->gameObject().activeSelf());
    EXPECT_NE(die->Reason->text().find("deathReasonStarving"), std::string::npos) << die->Reason->text();
    f.hub().Resurrect();
    f.h.step();
    f.hub().SetDead(PlayerDeathReason::no);
    EXPECT_FALSE(die->Reason->gameObject().activeSelf());
}

// The note after a resurrection shows until the player ticks "do not show again" and closes it;
// the choice is kept in the stored settings.
TEST_F(DeathPanel, TheNoteAfterAResurrectionKeepsItsDoNotShowChoice) {
    engine::GameObject* holder = f.h->createObject("AfterResurrect");
    auto* note = holder->addComponent<PanelAfterResurrect>();
    engine::GameObject* panel = f.h->createObject("Panel", &holder->transform());
    note->panel = panel;
    note->toggleNotShow = f.h->createObject("NotShow", &panel->transform())->addComponent<engine::Toggle>();
    panel->setActive(false);
    // The setting outlives the objects of a test, so it is cleared at both ends; a leftover true
    // would keep the first Show from opening the panel.
    PlayerPrefsX::SetBool(std::string(PanelAfterResurrect::kNotShowKey), false);

    note->Show();
    EXPECT_TRUE(panel->activeSelf());
    note->Hide();
    EXPECT_FALSE(panel->activeSelf());
    note->Show();
    ASSERT_TRUE(panel->activeSelf()) << "not ticked: it shows again";
    note->toggleNotShow->setIsOn(true);
    note->Hide();
    EXPECT_TRUE(PlayerPrefsX::GetBool(std::string(PanelAfterResurrect::kNotShowKey)));
    note->Show();
    EXPECT_FALSE(panel->activeSelf()) << "ticked: never again";
    PlayerPrefsX::SetBool(std::string(PanelAfterResurrect::kNotShowKey), false);
}

} // namespace
