/*
 * Follows a purchase from StartPurchase through Complete or Fail to the grant that Pump delivers.
 * The Shop helper joins a RewardPanel, a LocalStore and a NewShop on one folder, and its listener
 * notes each product before passing it to NewShop::Grant. Building a second Shop on the same
 * folder stands for a restart, so whatever it still knows was kept outside the first one.
 */
#include "EconomyFixture.h"

#include "economy/LocalStore.h"
#include "economy/NewShop.h"
#include "items/Balance.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Three kinds of pack: one that can be bought again and pays gold, one sold once that pays items,
// and a no-ads pack that carries no goods at all.
NewShopPacks packs() {
    NewShopPacks p;
    NewShopPack coins;
    coins.sku = "gold_pack_small";
    coins.tab = "COINS";
    coins.money = {{"Gold", Currency::GOLD, 500, false}};
    NewShopPack featured;
    featured.sku = "pack_featured";
    featured.tab = "FEATURED";
    featured.buyOnce = true;
    featured.items = {{"CompsognathusEgg", 10, false}};
    NewShopPack noads;
    noads.sku = "noads";
    noads.tab = "FEATURED";
    noads.buyOnce = true;
    noads.isNoAds = true;
    p.packs = {coins, featured, noads};
    return p;
}

struct Shop {
    // Members are built in the order they are declared, so rewards and store must stay above shop,
    // which is given both. The listener captures this, so a Shop must not be copied or moved.
    explicit Shop(const std::filesystem::path& folder)
        : rewards(folder), store(folder, NewShop::Products(packs())), shop(packs(), store, rewards) {
        store.SetListener([this](const std::string& product) {
            granted.push_back(product);
            shop.Grant(product);
        });
    }
    RewardPanel rewards;
    LocalStore store;
    NewShop shop;
    std::vector<std::string> granted;
};

TEST(Store, EachPurchaseIsGrantedExactlyOnce) {
    EconomyEnv env;
    Balance::noAds(false);
    Shop s(env.folder);
    const auto txn = s.store.StartPurchase("gold_pack_small");
    ASSERT_TRUE(txn);

    EXPECT_TRUE(s.store.Complete(*txn));
    EXPECT_FALSE(s.store.Complete(*txn)); // duplicated before the grant
    // Complete only queues the purchase; the listener runs inside Pump, so the duplicates are
    // tried on both sides of this call.
    s.store.Pump();
    EXPECT_FALSE(s.store.Complete(*txn)); // duplicated after the grant
    EXPECT_FALSE(s.store.Fail(*txn, "late failure"));
    EXPECT_FALSE(s.store.Complete("txn-999")); // unknown
    // A duplicate that had been queued would reach the listener here and show up as a second entry
    // in granted.
    s.store.Pump();

    EXPECT_EQ(s.granted, std::vector<std::string>{"gold_pack_small"});
    EXPECT_EQ(s.rewards.PendingCount(), 1u);
    EXPECT_FALSE(Balance::noAds()); // only a no-ads pack switches adverts off
    // Starting from zero makes the 500 below come from the claimed reward alone.
    Balance::golds(0);
    s.rewards.ClaimReward();
    EXPECT_EQ(Balance::golds(), 500);
}

TEST(Store, CompletionsWaitForAListenerAndSurviveARestart) {
    EconomyEnv env;
    std::string txn;
    {
        LocalStore store(env.folder, NewShop::Products(packs()));
        txn = *store.StartPurchase("gold_pack_small");
        // Reported from the store's own thread, before anything listens.
        std::thread([&] { store.Complete(txn); }).join();
        // With no listener set, Pump must keep the completion and not use it up.
        store.Pump();
    } // the game closes before the grant
    Shop s(env.folder);
    s.store.Pump();
    s.store.Pump();
    EXPECT_EQ(s.granted, std::vector<std::string>{"gold_pack_small"});
    // A new purchase after the restart gets a fresh id.
    EXPECT_NE(*s.store.StartPurchase("gold_pack_small"), txn);
    // The earlier Shop is still alive here, so the grant must already be on disk and not wait for
    // its destructor.
    Shop again(env.folder);
    again.store.Pump();
    EXPECT_TRUE(again.granted.empty());
}

TEST(Store, FailuresAreReportedAndALateCompletionStillGrants) {
    EconomyEnv env;
    Shop s(env.folder);
    std::vector<std::string> failed;
    s.store.SetFailureHandler(
        [&](const std::string& product, const std::string&) { failed.push_back(product); });
    // An unknown product yields no transaction, yet the failure handler still hears of it, which
    // is why it comes first in the list below.
    EXPECT_FALSE(s.store.StartPurchase("no_such_pack"));
    const auto txn = *s.store.StartPurchase("gold_pack_small");
    EXPECT_TRUE(s.store.Fail(txn, "cancelled"));
    s.store.Pump();
    EXPECT_EQ(failed, (std::vector<std::string>{"no_such_pack", "gold_pack_small"}));
    EXPECT_TRUE(s.granted.empty());
    // A failure does not close a transaction the way a completion does: Complete is still accepted
    // and leads to a normal grant.
    EXPECT_TRUE(s.store.Complete(txn)); // the money was taken after all
    s.store.Pump();
    EXPECT_EQ(s.granted, std::vector<std::string>{"gold_pack_small"});
}

TEST(NewShopPurchases, BuyOnceIsKeptAndNoAdsOnlyForNoAdsPacks) {
    EconomyEnv env;
    Balance::noAds(false);
    {
        Shop s(env.folder);
        ASSERT_TRUE(s.shop.Buy("pack_featured"));
        // Buy does not hand back the transaction id, so it is taken from the newest journal entry.
        s.store.Complete(s.store.Journal().back().id);
        s.store.Pump();
        EXPECT_FALSE(s.shop.CanBuy("pack_featured"));
        EXPECT_FALSE(Balance::noAds());
        EXPECT_TRUE(s.shop.Buy("noads"));
        s.store.Complete(s.store.Journal().back().id);
        s.store.Pump();
        EXPECT_TRUE(Balance::noAds());
        EXPECT_EQ(s.rewards.PendingCount(), 1u); // the no-ads pack pays no goods
    }
    Shop later(env.folder);
    // The purchase was made through the earlier Shop, so the buy-once rule has to outlive the
    // object that sold the pack.
    EXPECT_FALSE(later.shop.Buy("pack_featured"));
    EXPECT_TRUE(later.shop.CanBuy("gold_pack_small"));
    // A product of the store that is no pack of the shop grants nothing.
    later.shop.Grant("somebody_elses_product");
    // The one reward is the unclaimed featured pack, read back from the folder.
    EXPECT_EQ(later.rewards.PendingCount(), 1u);
}

} // namespace
