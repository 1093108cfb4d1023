/*
 * Drives the egg-cracking window and the daily-reward window by clicking UI paths, then reads back
 * what is shown and what the balance holds. A test builds an EconomyEnv and puts a GachaWindows on
 * it, which loads both layouts and claims leftover rewards before the first click. Balance, the
 * pause flag and the economy services are static state that outlives a test, so the tests set the
 * amounts they depend on. The first test goes from the shop to the gacha and back; the second
 * moves a daily cycle along with a clock of its own.
 */
#include "EconomyFixture.h"

#include "core/Localization.h"
#include "economy/DailyRewardWindow.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "economy/RouletteCollection.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "items/Balance.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// The trailing slash lets a widget name be appended directly. Page0 is the page paid in gold,
// Page1 the one paid in crystal eggs.
const std::string kPage0 = "SceneOffer/Roulette/Panel/Pages/Page0/";
const std::string kPage1 = "SceneOffer/Roulette/Panel/Pages/Page1/";

// Puts the windows into a known state on top of an existing EconomyEnv. It keeps a reference to
// it, so the environment has to be declared first and outlive this object.
struct GachaWindows {
    explicit GachaWindows(EconomyEnv& env) : env(env) {
        RegisterGameComponents();
        // The tests compare literal captions such as "Take", "OK" and "Day 7", so the language is
        // fixed.
        Localization::instance().SetLanguage("EN", false);
        PayoutSession::Install(&env.island); // the game's registration installs its own session
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        RouletteCollection::ClearShared();
        // An ASSERT returns from its function and cannot stand in a constructor, so a failed load
        // is recorded here and the test stops later, at its first ASSERT on a panel or click.
        EXPECT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
        EXPECT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Other"), nullptr);
        env.h.step();
        EconomyServices::Get();
        while (EconomyServices::Get().rewards.PendingCount() > 0) // what an earlier test left
            EconomyServices::Get().rewards.Resume(), EconomyServices::Get().rewards.ClaimReward();
        // The claims above may pay into the island installed earlier, so its list is emptied after
        // the loop and not before it.
        env.island.items.clear();
    }
    // The pause flag is static: a test that ends at a failed ASSERT with a window still open would
    // otherwise leave the next one paused.
    ~GachaWindows() { MApplication::pause(false); }

    /// Cracks one egg on the page, waits for the egg and claims what it gave.
    void crackAndClaim(const std::string& page) {
        // A failed ASSERT leaves just this helper; the caller carries on with its next statement.
        ASSERT_TRUE(ui.click(page + "Buttons/Crack1")) << ui.lastError();
        EXPECT_FALSE(ui.active(page + "Buttons")) << "no second crack while the egg cracks";
        // Brackets the cracking time: after 1 s the reward panel must still be hidden, after 1 +
        // 2.1 = 3.1 s it must be open.
        env.h.runRealSeconds(1);
        EXPECT_FALSE(ui.active("SceneOffer/Reward/Panel"));
        env.h.runRealSeconds(2.1); // real time: the game is paused behind the window
        ASSERT_TRUE(ui.active("SceneOffer/Reward/Panel"));
        ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
        env.h.step();
        EXPECT_TRUE(ui.active(page + "Buttons"));
    }

    EconomyEnv& env;
    // Declared after env because its initialiser reads that member.
    engine::UiDriver ui{env.h.engine()};
};

// The way a player takes: from the shop to the gacha, five cracks, the first milestone, the
// prize list of the crystal page, and the shop when the gold runs out.
TEST(GachaWindows, APlayerCracksEggsTakesAMilestoneAndRunsOutOfGold) {
    EconomyEnv env;
    GachaWindows w(env);
    auto& ui = w.ui;
    // At the 100 gold shown on the button, 500 covers the five single cracks below even if no egg
    // gives gold back. Zero crystal eggs prepares the refused crack at the end.
    Balance::golds(500);
    Balance::crystalEgg(0);

    PanelShop::Instance()->ShowGold();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/GachaTab")) << ui.lastError();
    env.h.step();
    ASSERT_TRUE(ui.active("SceneOffer/Roulette/Panel"));
    EXPECT_FALSE(ui.active("SceneOffer/Shop/Panel"));
    EXPECT_TRUE(ui.active(kPage0));
    EXPECT_FALSE(ui.active(kPage1));
    // Page0 is the first page, so there is nothing to the left of it.
    EXPECT_FALSE(ui.active("SceneOffer/Roulette/Panel/Left"));
    EXPECT_TRUE(MApplication::pause());
    EXPECT_EQ(ui.text(kPage0 + "Buttons/Crack1/Cost"), "100");
    EXPECT_EQ(ui.text(kPage0 + "Buttons/Crack10/Cost"), "900");

    for (int i = 0; i < 5; ++i)
        w.crackAndClaim(kPage0);
    EXPECT_EQ(ui.text(kPage0 + "Count"), "5 / 20");
    // Five cracks must leave at least two log records apiece on average; the kinds are not looked
    // at.
    EXPECT_GE(env.log.records.size(), 10u);

    // The first milestone (5 eggs: 100 gold) can be taken once.
    const float gold = Balance::golds();
    // Gold was read after the cracks had changed it, so the milestone is checked as a difference
    // of 100. Five eggs light the first marker but not the second.
    ASSERT_TRUE(ui.active(kPage0 + "Bar/Markers/Item_0/Shine"));
    EXPECT_FALSE(ui.active(kPage0 + "Bar/Markers/Item_1/Shine"));
    ASSERT_TRUE(ui.click(kPage0 + "Bar/Markers/Item_0")) << ui.lastError();
    EXPECT_EQ(ui.text(kPage0 + "DayInfo/Take"), "Take");
    ASSERT_TRUE(ui.click(kPage0 + "DayInfo/Take")) << ui.lastError();
    env.h.step();
    // The milestone goes through the same reward window as an egg, and the gold is compared after
    // its button is pressed.
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
    EXPECT_EQ(Balance::golds(), gold + 100);
    ASSERT_TRUE(ui.click(kPage0 + "Bar/Markers/Item_0")) << ui.lastError();
    // A taken milestone still opens its info box, but the button now reads "OK" and pressing it
    // neither opens a reward nor changes the gold.
    EXPECT_EQ(ui.text(kPage0 + "DayInfo/Take"), "OK");
    ASSERT_TRUE(ui.click(kPage0 + "DayInfo/Take")) << ui.lastError();
    env.h.step();
    EXPECT_FALSE(ui.active("SceneOffer/Reward/Panel"));
    EXPECT_EQ(Balance::golds(), gold + 100);

    // The crystal page's prize list shows its rare prizes first.
    ASSERT_TRUE(ui.click("SceneOffer/Roulette/Panel/Right")) << ui.lastError();
    EXPECT_TRUE(ui.active(kPage1));
    EXPECT_FALSE(ui.active("SceneOffer/Roulette/Panel/Right"));
    ASSERT_TRUE(ui.click(kPage1 + "Buttons/ShowInfo")) << ui.lastError();
    // Two special rows lead the list, and Row5 shown with Row6 hidden puts its length at six.
    EXPECT_TRUE(ui.active(kPage1 + "Info/Rows/Row0/Special"));
    EXPECT_TRUE(ui.active(kPage1 + "Info/Rows/Row1/Special"));
    EXPECT_FALSE(ui.active(kPage1 + "Info/Rows/Row2/Special"));
    EXPECT_TRUE(ui.active(kPage1 + "Info/Rows/Row5"));
    EXPECT_FALSE(ui.active(kPage1 + "Info/Rows/Row6"));
    ASSERT_TRUE(ui.click(kPage1 + "Info/Close")) << ui.lastError();

    // No crystal eggs: the shop opens at its egg page and nothing is spent.
    ASSERT_TRUE(ui.click(kPage1 + "Buttons/Crack1")) << ui.lastError();
    env.h.step();
    EXPECT_FALSE(ui.active("SceneOffer/Roulette/Panel"));
    EXPECT_TRUE(ui.active("SceneOffer/Shop/Panel"));
    // The panel looks the same from outside on its different pages, so the type of the first
    // listed entry tells which one opened.
    EXPECT_EQ(PanelShop::Instance()->Listed().front()->type, ShopItemType::EGG);
    EXPECT_FALSE(MApplication::pause());
    PanelShop::Instance()->Hide();
}

TEST(GachaWindows, TheDailyRewardIsOfferedAndCollectedThroughItsWindow) {
    EconomyEnv env;
    GachaWindows w(env);
    auto& ui = w.ui;
    // Starting at zero makes the sums below plain totals: 50 after day 1 and 225 after day 3, so
    // days 2 and 3 pay 175 together.
    Balance::golds(0);
    DailyRewardManager* daily = DailyRewardManager::Instance();
    ASSERT_NE(daily, nullptr);
    std::int64_t at = 0;
    // The clock is 1 June 2026 plus "at" seconds. The lambda holds "at" by reference, so raising
    // the variable moves the time the cycle sees.
    daily->UseCycle(std::make_unique<DailyRewardCycle>(
        [&at] { return std::optional(engine::DateTime::fromParts(2026, 6, 1).addSeconds(double(at))); }));
    daily->Show();
    env.h.step();
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel")) << "the first check starts the cycle";
    at = 3600;
    daily->Show();
    env.h.step();
    const std::string slots = "SceneOther/DailyReward/Panel/Content/Slots/";
    ASSERT_TRUE(ui.active("SceneOther/DailyReward/Panel"));
    EXPECT_TRUE(ui.active(slots + "Slot0/Current"));
    EXPECT_FALSE(ui.active(slots + "Slot0/Check"));
    // Slots count from 0 and days from 1, hence Slot6 for day 7.
    EXPECT_EQ(ui.text(slots + "Slot6/Day"), "Day 7");
    ASSERT_TRUE(ui.click("SceneOther/DailyReward/Panel/Content/CollectButton")) << ui.lastError();
    EXPECT_EQ(Balance::golds(), 50);
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel"));

    // Day 3 shows the two days before it as collected.
    at += 86400;
    daily->Show(); // day 2
    ASSERT_TRUE(ui.click("SceneOther/DailyReward/Panel/Content/CollectButton")) << ui.lastError();
    // The clock has not moved since the day 2 reward was collected, so a second Show must leave
    // the window closed.
    daily->Show();
    EXPECT_FALSE(ui.active("SceneOther/DailyReward/Panel"));
    at += 86400;
    daily->Show();
    // The clock stands at 3600 + 2 * 86400 = 176400 s, which is day 3: Slot1 (day 2) is ticked and
    // Slot2 is the current one.
    EXPECT_TRUE(ui.active(slots + "Slot1/Check"));
    EXPECT_TRUE(ui.active(slots + "Slot2/Current"));
    ASSERT_TRUE(ui.click("SceneOther/DailyReward/Panel/Content/CollectButton")) << ui.lastError();
    EXPECT_EQ(Balance::golds(), 225);
}

} // namespace
