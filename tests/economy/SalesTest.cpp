/*
 * Checks the life of a sale and its effect on a purchase: the weighted draw, the running time and
 * the down time after it, the state file, the shipped catalogue, and the price or amount a buyer
 * gets. Time and chance reach SalesChecker through two functions that read a Clock, so a test
 * moves on by changing the Clock and calling CheckSales again. The price tests skip the draw and
 * set the active sale directly. ShopPurchase takes no checker as an argument, so the purchase test
 * publishes its own as the shared instance.
 */
#include "EconomyFixture.h"

#include "economy/RewardPanel.h"
#include "economy/SalesChecker.h"
#include "economy/ShopPurchase.h"
#include "items/Balance.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

DateTime at(int h, int m, int s) {
    return DateTime::fromParts(2026, 5, 1, h, m, s);
}

// Makes one hour-long sale for each weight, named by position from sale0 on. An empty list gives a
// catalogue that has no sale to start.
std::shared_ptr<SalesCollection> catalogue(std::vector<float> weights) {
    auto c = std::make_shared<SalesCollection>();
    c->DownTimeMin = 600;
    c->DownTimeMax = 1800;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        auto s = std::make_unique<GroupBonusGoodSale>();
        s->Name = "sale" + std::to_string(i);
        s->Weight = weights[i];
        s->Duration = 3600;
        c->AutoSales.push_back(std::move(s));
    }
    return c;
}

// What the checker sees as the outside world. An empty now stands for a network time that is not
// settled; draw is the next random value before it is clamped.
struct Clock {
    std::optional<DateTime> now;
    float draw = 0;
};

// Both functions hold the Clock by reference: it has to outlive the checker, and later changes to
// it take effect at once. The draw is clamped to the range asked for, so 0 gives the lower bound.
SalesChecker checker(std::shared_ptr<SalesCollection> c, const std::filesystem::path& folder, Clock& clock) {
    return SalesChecker(
        std::move(c), folder, [&clock] { return clock.now; },
        [&clock](float lo, float hi) { return std::clamp(clock.draw, lo, hi); });
}

TEST(Sales, WeightedDrawTakesTheFirstSaleAtOrAboveTheDraw) {
    EconomyEnv env;
    struct Case {
        float draw;
        const char* sale;
    } cases[] = {{0, "sale0"}, {1, "sale0"}, {1.01f, "sale2"}, {4, "sale2"}};
    for (const Case& c : cases) {
        Clock clock{at(10, 0, 0), c.draw};
        SalesChecker s = checker(catalogue({1, 0, 3}), env.folder, clock);
        s.CheckSales();
        ASSERT_TRUE(s.State().ActiveSale) << c.draw;
        EXPECT_EQ(s.State().ActiveSale->Name, c.sale) << c.draw;
        EXPECT_EQ(s.State().ActiveSale->StartTime, at(10, 0, 0));
    }
}

// The start belongs to the sale and the end does not: 3600 s from 10:00:00, it still runs at
// 10:59:59 and is over at 11:00:00.
TEST(Sales, ASaleRunsForItsDurationThenADownTimeFollows) {
    EconomyEnv env;
    Clock clock{at(10, 0, 0), 0};
    SalesChecker s = checker(catalogue({1}), env.folder, clock);
    s.CheckSales();
    struct Case {
        DateTime now;
        bool running;
    } cases[] = {{at(10, 0, 1), true}, {at(10, 59, 59), true}, {at(11, 0, 0), false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SalesChecker::CheckTime(*s.State().ActiveSale, c.now), c.running);
    }
    clock.now = at(11, 0, 0);
    // The check that ends the sale also draws the down time from 600 to 1800 s, and 900 lies
    // inside that range. At 11:15:00 exactly 900 s have passed, which is not yet enough; three
    // seconds later a new sale starts.
    clock.draw = 900;
    s.CheckSales();
    EXPECT_FALSE(s.HasSales());
    EXPECT_EQ(s.State().CurrentDownTime, 900);
    clock.now = at(11, 15, 0); // the down time ends only after 900 s
    s.CheckSales();
    EXPECT_FALSE(s.HasSales());
    clock.now = at(11, 15, 3);
    s.CheckSales();
    EXPECT_TRUE(s.HasSales());
}

TEST(Sales, NothingStartsOrEndsWithoutASettledNetworkTime) {
    EconomyEnv env;
    Clock clock{std::nullopt, 0};
    SalesChecker s = checker(catalogue({1}), env.folder, clock);
    s.CheckSales();
    EXPECT_FALSE(s.HasSales());
    EXPECT_FALSE(s.State().ActiveSale);
    // A clock without a server's answer never reaches the sales.
    EXPECT_FALSE(GameNetworkNow());
}

TEST(Sales, StateFileKeepsTheSaleKindAndItsList) {
    EconomyEnv env;
    auto c = std::make_shared<SalesCollection>();
    auto bonus = std::make_unique<CategoryBonusSale>();
    bonus->Name = "sale_resources";
    bonus->Weight = 1;
    bonus->Duration = 3600;
    bonus->list = {{ShopCategory::GOLD, 1.5f}};
    c->AutoSales.push_back(std::move(bonus));
    Clock clock{at(10, 0, 0), 0};
    {
        // The checker lives in its own block, so what is read back afterwards can come from the
        // file alone.
        SalesChecker s = checker(c, env.folder, clock);
        s.CheckSales();
        EXPECT_EQ(s.GetSaleType(), SaleType::Gold);
        s.SaveAllSales();
    }
    const CurrentUserSale back = SalesChecker::LoadState(env.folder);
    // The cast succeeds only if the file recorded which kind of sale it was. The pointer is
    // borrowed from back and stays valid as long as back does.
    const auto* sale = dynamic_cast<const CategoryBonusSale*>(back.ActiveSale.get());
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(sale->list.size(), 1u);
    EXPECT_EQ(sale->list[0].SaleCategory, ShopCategory::GOLD);
    EXPECT_EQ(sale->StartTime, at(10, 0, 0));
}

TEST(Sales, ShippedCatalogueReadsEveryKind) {
    EconomyEnv env;
    auto text = env.h.engine().assets().text("data/sales");
    ASSERT_TRUE(text);
    const auto c = SalesChecker::LoadCatalogue(*text);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->AutoSales.size(), 4u);
    EXPECT_EQ(c->DownTimeMin, 3600);
    // One action of an unknown type makes the whole catalogue fail to load; it is not skipped.
    EXPECT_FALSE(SalesChecker::LoadCatalogue(
        R"(<Actions_Collections xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><auto_collections><action xsi:type="free_money" /></auto_collections></Actions_Collections>)"));
}

// The name is fixed because the group sales below pick their entry by it.
ShopTemplate entry(ShopCategory cat, float cost, std::vector<ShopTemplateActionsItems> items) {
    ShopTemplate t;
    t.name = "entry";
    t.Category = cat;
    t.cost = cost;
    t.items = std::move(items);
    return t;
}

// Prices and amounts are cut to whole numbers: 9.9 becomes 9, 25 * 0.7 = 17.5 becomes 17, and 10 *
// 1.05 = 10.5 adds nothing although the sale still matches. The group bonus has to pass over
// "other" to find the 7 for "entry".
TEST(SalePrices, EachKindChangesPriceOrAmountOfMatchingEntries) {
    EconomyEnv env;
    auto groupDiscount = std::make_unique<GroupDiscountGoodSale>();
    groupDiscount->list = {{"entry", 9.9f}};
    auto groupBonus = std::make_unique<GroupBonusGoodSale>();
    groupBonus->list = {{"other", 3}, {"entry", 7}};
    auto catDiscount = std::make_unique<CategoryDiscountSale>();
    catDiscount->list = {{ShopCategory::Weapons, 0.7f}};
    auto catBonus = std::make_unique<CategoryBonusSale>();
    catBonus->list = {{ShopCategory::Weapons, 1.5f}};
    auto catBonusSmall = std::make_unique<CategoryBonusSale>();
    catBonusSmall->list = {{ShopCategory::Weapons, 1.05f}};

    struct Case {
        const char* what;
        std::unique_ptr<Sale> sale;
        ShopCategory category;
        bool matches;
        int cost, add;
    };
    Case cases[] = {
        {"group discount", std::move(groupDiscount), ShopCategory::Weapons, true, 9, 0},
        {"group bonus", std::move(groupBonus), ShopCategory::Weapons, true, 25, 7},
        {"category discount", std::move(catDiscount), ShopCategory::Weapons, true, 17, 0},
        {"category bonus", std::move(catBonus), ShopCategory::Weapons, true, 25, 5},
        {"small category bonus", std::move(catBonusSmall), ShopCategory::Weapons, true, 25, 0},
        {"other category", nullptr, ShopCategory::Clothes, false, 25, 0},
    };
    Clock clock{std::nullopt, 0};
    for (Case& c : cases) {
        SalesChecker s = checker(catalogue({}), env.folder, clock);
        auto& state = const_cast<CurrentUserSale&>(s.State());
        // The case without a sale of its own gets a discount with an empty list, so a sale is
        // active but matches nothing.
        state.ActiveSale = c.sale ? std::move(c.sale) : std::make_unique<CategoryDiscountSale>();
        // Starting from -1 shows that both outputs are written even when no sale matches: the
        // plain cost of 25 and an extra of 0.
        int cost = -1, add = -1;
        const ShopTemplate t = entry(c.category, 25, {{"Torch", 10, false}});
        EXPECT_EQ(s.GetCurrentCostAmount(t, cost, add), c.matches) << c.what;
        EXPECT_EQ(cost, c.cost) << c.what;
        EXPECT_EQ(add, c.add) << c.what;
    }
}

TEST(SalePrices, AGoldPurchasePaysTheSalePriceAndTheBonusItCountedForRoom) {
    EconomyEnv env;
    Clock clock{std::nullopt, 0};
    SalesChecker s = checker(catalogue({}), env.folder, clock);
    auto bonus = std::make_unique<CategoryBonusSale>();
    bonus->list = {{ShopCategory::Resources, 1.5f}};
    const_cast<CurrentUserSale&>(s.State()).ActiveSale = std::move(bonus);
    // BuyForGold is not handed the checker and finds it here. The pointer is cleared at the end,
    // before s is destroyed.
    SalesChecker::SetInstance(&s);
    RewardPanel rewards(env.folder);
    const ShopTemplate wood = entry(ShopCategory::Resources, 30, {{"Wood", 50, false}});

    struct Case {
        float gold;
        bool room;
        ShopPurchase::Result result;
        float goldAfter;
    } cases[] = {{29, true, ShopPurchase::Result::NotEnoughGold, 29},
                 {40, false, ShopPurchase::Result::NoRoom, 40},
                 {40, true, ShopPurchase::Result::Bought, 10}};
    // The order matters, as the cases share one island and log. 29 gold falls short of 30; with 40
    // but no room nothing is taken; the last case pays 30 and keeps 10. The two refusals leave no
    // record, so one spend is logged.
    for (const Case& c : cases) {
        Balance::golds(c.gold);
        env.island.room = c.room;
        EXPECT_EQ(ShopPurchase::BuyForGold(wood, rewards), c.result);
        EXPECT_EQ(Balance::golds(), c.goldAfter);
    }
    // The one purchase spent its price in gold at the shop; its goods come from the shop.
    ASSERT_EQ(env.log.records.size(), 1u);
    const PlayerAction& spend = env.log.records[0];
    EXPECT_EQ(spend.kind, PlayerAction::Kind::Spend);
    EXPECT_EQ(spend.whatKind, PlayerAction::What::Currency);
    EXPECT_EQ(spend.what, "Gold");
    EXPECT_EQ(spend.amount, 30);
    EXPECT_EQ(spend.from, PlayerAction::From::Shop);
    EXPECT_EQ(spend.fromName, "Gold");
    // Buying only queues the goods; the claim delivers them and logs the Get record. The 50 wood
    // arrive as 50 * 1.5 = 75, while the price stayed at 30.
    rewards.ClaimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 75}}));
    ASSERT_EQ(env.log.records.back().kind, PlayerAction::Kind::Get);
    EXPECT_EQ(env.log.records.back().from, PlayerAction::From::Shop);
    EXPECT_EQ(env.log.records.back().fromName, "");
    EXPECT_EQ(wood.items[0].amount, 50); // the catalogue's record is untouched
    SalesChecker::SetInstance(nullptr);
}

} // namespace
