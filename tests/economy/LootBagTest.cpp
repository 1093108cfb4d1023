/*
 * Checks the loot bag from the weighted draw to the payout. Draw takes its random source as a
 * function, so the tests choose the number drawn and record the range it was asked for. The bag
 * tests then cover appending without merging, and the last one pays a bag into the balance and the
 * island's item list.
 */
#include "EconomyFixture.h"

#include "base/RouletteAwards.h"
#include "economy/AwardsPayment.h"
#include "items/Balance.h"

#include <gtest/gtest.h>

namespace {

// With money weight 3 and item weight 2 the total is 5 and the range asked for is 1 to 4, one
// short of the total. Money covers 1 to 3 and the Egg 4, so r=3 gives money and r=4 the Egg. With
// a total of 1 the source is not asked and the one entry wins; with a total of 0 nothing does.
TEST(LootBag, DrawWalksMoneyFirstAndNeverReachesTheTotal) {
    struct Case {
        const char* what;
        std::vector<RouletteAwardsMoney> money;
        std::vector<RouletteAwardsItems> items;
        int r;           // what the random source gives
        int lo, hi;      // the range it must be asked for (0: not asked)
        const char* won; // "money", an item name, or "" for nothing
    } cases[] = {
        {"money 3 item 2, r=3", {{Currency::GOLD, 50, 3}}, {{"Egg", 3, 2}}, 3, 1, 4, "money"},
        {"money 3 item 2, r=4", {{Currency::GOLD, 50, 3}}, {{"Egg", 3, 2}}, 4, 1, 4, "Egg"},
        {"item first in file still after money",
         {{Currency::GOLD, 50, 1}},
         {{"Egg", 3, 1}},
         1,
         1,
         1,
         "money"},
        {"single weight 1", {}, {{"Egg", 3, 1}}, 0, 0, 0, "Egg"},
        {"all weights 0", {{Currency::GOLD, 50, 0}}, {{"Egg", 3, 0}}, 0, 0, 0, ""},
        {"weight 0 entry skipped", {}, {{"Never", 1, 0}, {"Egg", 3, 5}}, 1, 1, 4, "Egg"},
    };
    for (const Case& c : cases) {
        // These stay 0 when Draw does not call the source, which is how the table marks "not
        // asked".
        int askedLo = 0, askedHi = 0;
        const auto bag = RouletteAwards::Draw(c.money, c.items, 1, [&](int lo, int hi) {
            askedLo = lo, askedHi = hi;
            return c.r;
        });
        EXPECT_EQ(askedLo, c.lo) << c.what;
        EXPECT_EQ(askedHi, c.hi) << c.what;
        const std::string won = !bag.moneys.empty() ? "money" : !bag.items.empty() ? bag.items[0].name : "";
        EXPECT_EQ(won, c.won) << c.what;
        EXPECT_LE(bag.items.size() + bag.moneys.size(), 1u) << c.what;
    }
}

TEST(LootBag, GoodsAreNeverMergedAndBagsAppendCopies) {
    // Ten draws of the same good leave ten records of 2 Eggs, not one of 20.
    const auto ten = RouletteAwards::Draw({}, {{"Egg", 2, 5}}, 10, [](int, int hi) { return hi; });
    EXPECT_EQ(ten.items.size(), 10u);

    RouletteAwards bag;
    bag.AddItem("Wood", 2);
    bag.AddItem("Wood", 2);
    bag.AddMoney(Currency::CRYSTAL_EGG, 5);
    EXPECT_EQ(bag.ToString(), "Wood - 2\nWood - 2\nCRYSTAL_EGG 5\n");
    EXPECT_EQ(bag.moneys[0].name, "sample");

    RouletteAwards other;
    other.AddAward(RouletteAwards{});
    EXPECT_TRUE(other.items.empty() && other.moneys.empty());
    other.AddAward(bag);
    other.items[0].amount = 99;
    EXPECT_EQ(bag.items[0].amount, 2); // a copy, not shared
    // Appending a bag to itself must copy the two items it had at the start and then stop, giving
    // 4.
    bag.AddAward(bag);
    EXPECT_EQ(bag.items.size(), 4u);
}

TEST(LootBag, PaysTheWalletThenTheInventory) {
    EconomyEnv env;
    Balance::golds(0);
    RouletteAwards bag;
    bag.AddItem("Leather", 1);
    bag.AddMoney(Currency::GOLD, 10);
    bag.AddMoney(Currency::GOLD, 5);
    PayAwards(bag);
    // Two separate gold entries, 10 and 5, add up in the balance.
    EXPECT_EQ(Balance::golds(), 15);
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Leather", 1}}));
}

} // namespace
