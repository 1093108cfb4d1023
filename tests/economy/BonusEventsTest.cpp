/*
 * Checks how a running event turns a purchase into extras. Each test but the last two hands
 * hand-built goods straight to an EssencesBonusManager, or to its static GetAmountOfItem; the
 * purchase test goes through ShopPurchase and a RewardPanel to the fake island, and the final one
 * reads the shipped table. The clock and the creature test are passed in as functions, so results
 * don't depend on the real date or the creature table. ShopPurchase gets no manager as an
 * argument, so that test installs its own with SetInstance and clears it at the end.
 */
#include "EconomyFixture.h"

#include "economy/EssencesBonusManager.h"
#include "economy/RewardPanel.h"
#include "economy/ShopPurchase.h"
#include "items/Balance.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;

// The good whose purchase sets the event off goes into Name, and the awards hang under a single
// source. The dates run from 1 January to 1 December 2026, so a test's clock must fall between
// them for the event to run.
Essences event(std::string trigger, EssenceSourceEnum source, std::vector<EssencesAwards> awards) {
    Essences e;
    e.Name = std::move(trigger);
    e.DateStart = DateTime::fromParts(2026, 1, 1);
    e.DateEnd = DateTime::fromParts(2026, 12, 1);
    e.Source.push_back({source, std::move(awards)});
    return e;
}

// The clock returns the same moment on each call, or nullopt for a clock that isn't settled yet.
// Lion is the one name the creature test accepts, so an award of that name becomes a pet and not
// an item or money.
EssencesBonusManager manager(std::vector<Essences> events, std::optional<DateTime> now) {
    EssencesCollection c;
    c.Essences_ = std::move(events);
    return EssencesBonusManager(
        std::move(c), [now] { return now; }, [](const std::string& n) { return n == "Lion"; });
}

// An award pays its amount once per full multiple of the required count: 12 wood at 2 per 5 holds
// two fives, so 2 * 2 = 4 stone, while 4 wood holds none and adds no entry. Two events on the same
// good add separate entries: 4 wood gives 4 / 1 = 4 stone from the first and 4 / 2 = 2 from the
// second. A creature comes once even though 9 wood holds nine multiples, and a required count of 0
// yields nothing instead of a division by zero.
TEST(BonusEvents, ExtrasFollowTheGoodsInProportionAndAreMarked) {
    EconomyEnv env; // the shipped item table: Wood and Stone are items
    const auto now = DateTime::fromParts(2026, 6, 1);
    struct Case {
        // Shown on failure, as the cases share one loop.
        const char* what;
        std::vector<Essences> events;
        int wood;
        EssenceSourceEnum source;
        // Sizes of the returned lists. The items include the bought wood itself, so 1 means no
        // item was added.
        std::size_t items, money, pets;
        // Amount of the entry right after the wood; it is compared just when such an entry exists,
        // so 0 stands for no extra.
        int firstExtra;
    } cases[] = {
        {"12 wood, 2 per 5",
         {event("Wood", EssenceSourceEnum::shop, {{"Stone", 2, 5}})},
         12,
         EssenceSourceEnum::shop,
         2,
         0,
         0,
         4},
        {"4 wood: no multiple",
         {event("Wood", EssenceSourceEnum::shop, {{"Stone", 2, 5}})},
         4,
         EssenceSourceEnum::shop,
         1,
         0,
         0,
         0},
        {"other source",
         {event("Wood", EssenceSourceEnum::dino, {{"Stone", 2, 5}})},
         12,
         EssenceSourceEnum::shop,
         1,
         0,
         0,
         0},
        {"none applies to all",
         {event("Wood", EssenceSourceEnum::none, {{"GOLD", 3, 1}})},
         2,
         EssenceSourceEnum::dino,
         1,
         1,
         0,
         0},
        {"two events both add",
         {event("Wood", EssenceSourceEnum::shop, {{"Stone", 1, 1}}),
          event("Wood", EssenceSourceEnum::shop, {{"Stone", 1, 2}})},
         4,
         EssenceSourceEnum::shop,
         3,
         0,
         0,
         4},
        {"creature once",
         {event("Wood", EssenceSourceEnum::shop, {{"Lion", 1, 1}})},
         9,
         EssenceSourceEnum::shop,
         1,
         0,
         1,
         0},
        {"count_required 0",
         {event("Wood", EssenceSourceEnum::shop, {{"Stone", 1, 0}})},
         9,
         EssenceSourceEnum::shop,
         1,
         0,
         0,
         0},
        {"unknown award",
         {event("Wood", EssenceSourceEnum::shop, {{"Nothing", 1, 1}})},
         9,
         EssenceSourceEnum::shop,
         1,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        const std::vector<ShopTemplateActionsItems> goods{{"Wood", c.wood, false}};
        // The source given here must equal the event's own, unless the event is listed under none,
        // which matches a dino payout too.
        const ShopTemplate out = manager(c.events, now).CheckForBonus(&goods, nullptr, nullptr, c.source);
        EXPECT_EQ(out.items.size(), c.items) << c.what;
        EXPECT_EQ(out.money.size(), c.money) << c.what;
        EXPECT_EQ(out.pet.size(), c.pets) << c.what;
        if (out.items.size() > 1) {
            EXPECT_EQ(out.items[1].amount, c.firstExtra) << c.what;
            EXPECT_TRUE(out.items[1].Bonus) << c.what;
        }
        // The bought good stays first and unmarked; the Bonus flag is what tells an extra from it.
        EXPECT_FALSE(out.items[0].Bonus) << c.what;
    }
}

// Both ends are exclusive: the exact start and end moments give nothing, and 2 January does.
// Without a time no event runs, so an unsettled clock can't pay extras by accident.
TEST(BonusEvents, RunOnlyStrictlyInsideTheirDatesOnASettledClock) {
    EconomyEnv env;
    const std::vector<ShopTemplateActionsItems> goods{{"Wood", 5, false}};
    const auto e = event("Wood", EssenceSourceEnum::shop, {{"Stone", 1, 1}});
    struct Case {
        std::optional<DateTime> now;
        bool runs;
    } cases[] = {{e.DateStart, false},
                 {DateTime::fromParts(2026, 1, 2), true},
                 {e.DateEnd, false},
                 {std::nullopt, false}};
    for (const Case& c : cases) {
        const ShopTemplate out =
            manager({e}, c.now).CheckForBonus(&goods, nullptr, nullptr, EssenceSourceEnum::shop);
        // Two entries are the wood plus its stone; one means the event didn't run.
        EXPECT_EQ(out.items.size() == 2, c.runs);
    }
}

// The money entry is called "Gold" but is found under its currency's name, "GOLD", and keeps its
// own spelling afterwards. A pet is found whatever the case of its letters and counts as 1. With
// no lists at all the answer is -1, which stays distinct from an amount of 0.
TEST(BonusEvents, MoneyMatchesByCurrencyWithoutRenamingTheGood) {
    const std::vector<ShopTemplateActionsMoney> money{{"Gold", Currency::GOLD, 40, false}};
    EXPECT_EQ(EssencesBonusManager::GetAmountOfItem(nullptr, &money, nullptr, "GOLD"), 40);
    EXPECT_EQ(money[0].name, "Gold");
    const std::vector<ShopTemplateActionsPet> pets{{"Lion", NPCColorEnum::NORMAL, false}};
    EXPECT_EQ(EssencesBonusManager::GetAmountOfItem(nullptr, nullptr, &pets, "lion"), 1);
    EXPECT_EQ(EssencesBonusManager::GetAmountOfItem(nullptr, nullptr, nullptr, "Wood"), -1);
}

TEST(BonusEvents, AShopPurchasePaysTheExtrasItCountedForRoom) {
    EconomyEnv env;
    const auto m = manager({event("Wood", EssenceSourceEnum::shop, {{"Stone", 1, 10}})},
                           DateTime::fromParts(2026, 6, 1));
    // The installed pointer refers to this local manager, so it is cleared before the test
    // returns.
    EssencesBonusManager::SetInstance(&m);
    RewardPanel rewards(env.folder);
    ShopTemplate wood;
    wood.name = "shop_wood_50";
    wood.cost = 30;
    wood.items = {{"Wood", 50, false}};
    // Exactly the price, so the purchase is accepted with nothing to spare.
    Balance::golds(30);
    ASSERT_EQ(ShopPurchase::BuyForGold(wood, rewards), ShopPurchase::Result::Bought);
    // One box for the wood and one for the extra: 50 wood at 1 per 10 makes 5 stone, which the
    // claim hands to the island after the wood.
    ASSERT_EQ(rewards.Boxes().size(), 2u);
    EXPECT_TRUE(rewards.Boxes()[1].bonus);
    rewards.ClaimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 50}, {"Stone", 5}}));
    EssencesBonusManager::SetInstance(nullptr);
}

TEST(BonusEvents, ShippedTableReads) {
    EconomyEnv env;
    const auto c = EssencesCollection::LoadFromTextAsset("data/essenses");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Essences_.size(), 2u);
}

} // namespace
