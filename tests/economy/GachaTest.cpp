/*
 * Covers the egg machines from their shipped table to the payout. A crack takes the price, raises
 * the day's count, logs, draws the goods and puts them in the RewardPanel's stored queue; Tick
 * then opens the window once the animation time is over, and ClaimReward pays the island and the
 * balance. The count also unlocks milestones, whose goods go through the same queue. Counts, taken
 * marks and day ends are stored per currency, so pages built on one EconomyEnv share them, while
 * GachaPage gives each page its own clock and random source.
 */
#include "EconomyFixture.h"

#include "core/PlayerPrefsX.h"
#include "economy/EggGacha.h"
#include "economy/EssencesBonusManager.h"
#include "economy/GachaCounters.h"
#include "economy/RewardPanel.h"
#include "items/Balance.h"

#include "engine/random/Random.h"
#include "engine/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Kind = PlayerAction::Kind;

// Returns a copy that a test may change freely. If the table or its gold entry is missing, the
// result is an empty entry, so the test fails on its checks instead of dereferencing null.
RouletteAwardsTemplate goldEntry() {
    auto table = RouletteCollection::LoadFromTextAsset("data/roulette");
    EXPECT_TRUE(table);
    const RouletteAwardsTemplate* gold = table ? table->GetAwardType(Currency::GOLD) : nullptr;
    return gold ? *gold : RouletteAwardsTemplate{};
}

// The goods are a single unit of the item, reached once the day's count is at least count.
RouletteAwardsDaily milestone(int count, std::string item) {
    RouletteAwardsDaily d;
    d.count = count;
    d.add_item.emplace_back(std::move(item), 1, false);
    return d;
}

/// A page's gacha on a scripted device clock and a seeded random source.
struct GachaPage {
    // Both lambdas read the page's own fields, so the page must not be moved. The gacha is handed
    // rewards, which therefore has to be declared, and so built, before it.
    explicit GachaPage(EconomyEnv& env, RouletteAwardsTemplate award = goldEntry(),
                       Currency currency = Currency::GOLD)
        : rewards(env.folder),
          gacha(
              currency, std::move(award), rewards,
              [this](int lo, int hi) { return lo + random.range(0, hi - lo + 1); }, [this] { return now; }) {}
    // The fixed seed makes each new page draw the same sequence.
    engine::Random random{42};
    std::int64_t now = 1'800'000'000;
    RewardPanel rewards;
    EggGacha gacha;
};

TEST(GachaTable, TheShippedTableHasOneEntryPerCurrencyWithItsMilestones) {
    EconomyEnv env;
    const auto table = RouletteCollection::LoadFromTextAsset("data/roulette");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ToString(), "GOLD 5 1 3 \nCRYSTAL_EGG 5 1 3 \n");
    const RouletteAwardsTemplate* crystal = table->GetAwardType(Currency::CRYSTAL_EGG);
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->cost1, 10);
    EXPECT_EQ(crystal->cost10, 90);
    // The highest milestone's count; an entry without milestones gives 0.
    EXPECT_EQ(crystal->GetDaylyCountMax(), 20);
    EXPECT_EQ(crystal->daily[0].add_money.at(0).currency, Currency::GOLD);
    // A currency without an entry gives null, so callers have to check.
    EXPECT_EQ(table->GetAwardType(Currency::ANCILLARY), nullptr);
    EXPECT_EQ(RouletteAwardsTemplate{}.GetDaylyCountMax(), 0);
    // Stored keys: a count per currency, and (unlike one shared day end) a day end per currency.
    EXPECT_EQ(GachaCounters::CountKey(Currency::GOLD), "RouletteCountGOLD");
    EXPECT_EQ(GachaCounters::CountKey(Currency::CRYSTAL_EGG), "RouletteCountCRYSTAL_EGG");
    // The milestone's count ends the key, so two milestones of one currency keep separate marks.
    EXPECT_EQ(GachaCounters::TakenKey(Currency::CRYSTAL_EGG, 20), "RouletteCountDayisTakedCRYSTAL_EGG20");
    EXPECT_NE(GachaCounters::DayEndKey(Currency::GOLD), GachaCounters::DayEndKey(Currency::CRYSTAL_EGG));
}

// Money merges by currency and items by name, and a merged row is special if one of its entries
// is: the first Wood isn't, the second is, so Wood comes out special. Special rows lead, and
// within each group the order of first appearance holds with money before items, giving gold,
// Wood, Stone, then crystal eggs and Rope.
TEST(GachaTable, ThePrizeListMergesRepeatsAndPutsSpecialPrizesFirst) {
    RouletteAwardsTemplate t;
    t.money = {
        {Currency::GOLD, 50, 5, false}, {Currency::CRYSTAL_EGG, 1, 5, false}, {Currency::GOLD, 9, 1, true}};
    t.items = {{"Wood", 1, 5, false}, {"Stone", 1, 5, true}, {"Wood", 2, 1, true}, {"Rope", 1, 1, false}};
    // The first flag marks a money row. Item rows still carry GOLD in the currency field, where it
    // has no meaning as a prize.
    const std::vector<RoulettePrizeRow> expected{
        {true, Currency::GOLD, "", true},       {false, Currency::GOLD, "Wood", true},
        {false, Currency::GOLD, "Stone", true}, {true, Currency::CRYSTAL_EGG, "", false},
        {false, Currency::GOLD, "Rope", false},
    };
    EXPECT_EQ(t.PrizeList(), expected);
    EXPECT_FALSE(t.items[0].special) << "the table's entries are not written";
}

TEST(EggGacha, ACrackTakesThePriceLogsAndShowsTheGoodsAfterTheEggHasCracked) {
    struct Case {
        int eggs;
        int price;
        // The order of the two log records depends on the number of eggs: one egg logs the use
        // before the spend, ten log the spend first.
        Kind first, second;
    } cases[] = {{EggGacha::COUNT_1, 100, Kind::Implement, Kind::Spend},
                 {EggGacha::COUNT_2, 900, Kind::Spend, Kind::Implement}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eggs);
        // Built anew for each case, so the day's count, the log and the island start empty.
        EconomyEnv env;
        GachaPage page(env);
        Balance::golds(1000);
        ASSERT_EQ(page.gacha.Crack(c.eggs), EggGacha::CrackResult::Cracked);
        EXPECT_EQ(Balance::golds(), 1000 - c.price);
        EXPECT_EQ(page.gacha.count(), c.eggs);
        ASSERT_EQ(env.log.records.size(), 2u);
        EXPECT_EQ(env.log.records[0].kind, c.first);
        EXPECT_EQ(env.log.records[1].kind, c.second);
        // Both name the gold machine itself; only the spend says where the eggs went.
        for (const auto& r : env.log.records) {
            EXPECT_EQ(r.whatKind, PlayerAction::What::GoldGacha);
            EXPECT_EQ(r.what, "");
            EXPECT_EQ(r.from,
                      r.kind == Kind::Spend ? PlayerAction::From::GoldGacha : PlayerAction::From::None);
            EXPECT_EQ(r.fromName, "");
            EXPECT_EQ(r.amount, c.eggs);
            // The fake island puts the player at x 3.
            EXPECT_EQ(r.x, 3);
        }
        // One good per egg. An egg may hold an item or money, so only the sum of both lists is
        // fixed.
        EXPECT_EQ(page.gacha.LastDraw().items.size() + page.gacha.LastDraw().moneys.size(),
                  std::size_t(c.eggs));

        // A second crack waits for the first; the window opens after 3 s of real time.
        EXPECT_EQ(page.gacha.Crack(c.eggs), EggGacha::CrackResult::Busy);
        EXPECT_FALSE(page.rewards.IsOpen());
        // 2.9 s falls short of the 3 s and the next 0.2 s crosses it, which opens the window and
        // frees the machine.
        page.gacha.Tick(2.9f);
        EXPECT_FALSE(page.rewards.IsOpen());
        page.gacha.Tick(0.2f);
        EXPECT_TRUE(page.rewards.IsOpen());
        EXPECT_FALSE(page.gacha.Cracking());

        // Claimed once, through the payout path: every drawn item reaches the inventory once.
        const std::size_t drawnItems = page.gacha.LastDraw().items.size();
        page.rewards.ClaimReward();
        // The second claim finds the queue empty, so it adds no goods and no further save.
        page.rewards.ClaimReward();
        EXPECT_EQ(env.island.items.size(), drawnItems);
        EXPECT_EQ(page.rewards.PendingCount(), 0u);
        EXPECT_EQ(env.island.saves, 1);
        // The goods come from the machine; the ads chest alone names itself "FromGoldGacha".
        ASSERT_EQ(env.log.records.back().kind, Kind::Get);
        EXPECT_EQ(env.log.records.back().from, PlayerAction::From::GoldGacha);
        EXPECT_EQ(env.log.records.back().fromName, "");
    }
}

// One gold short of the price is refused, and so is a table whose weights are all zero, as nothing
// can be drawn from it. The second refusal must come before the price is taken: the 1000 gold stay
// whole, and neither the count, the log nor the queue changes.
TEST(EggGacha, WithoutTheMoneyOrWithoutPrizesNothingIsSpentOrLogged) {
    EconomyEnv env;
    {
        GachaPage page(env);
        Balance::golds(99);
        EXPECT_EQ(page.gacha.Crack(EggGacha::COUNT_1), EggGacha::CrackResult::NotEnoughMoney);
    }
    RouletteAwardsTemplate empty = goldEntry();
    for (auto& m : empty.money)
        m.weight = 0;
    for (auto& i : empty.items)
        i.weight = 0;
    GachaPage page(env, empty);
    Balance::golds(1000);
    EXPECT_EQ(page.gacha.Crack(EggGacha::COUNT_1), EggGacha::CrackResult::NoPrizes);
    EXPECT_EQ(Balance::golds(), 1000);
    // The log belongs to the environment, so this covers both refusals.
    EXPECT_TRUE(env.log.records.empty());
    EXPECT_EQ(page.gacha.count(), 0);
    EXPECT_EQ(page.rewards.PendingCount(), 0u);
}

TEST(EggGacha, TenMoneyPrizesStaySeparateAndABonusEventAddsItsExtras) {
    EconomyEnv env;
    RouletteAwardsTemplate money = goldEntry();
    money.items.clear();
    // With the items gone and one money entry left, each egg must give 50 gold, which makes the
    // payout predictable.
    money.money = {{Currency::GOLD, 50, 20, false}};
    EssencesCollection events;
    events.Essences_.push_back({});
    events.Essences_[0].Name = "GOLD";
    events.Essences_[0].DateStart = engine::DateTime::fromParts(2026, 1, 1);
    events.Essences_[0].DateEnd = engine::DateTime::fromParts(2027, 1, 1);
    events.Essences_[0].Source.push_back({EssenceSourceEnum::gold_gacha, {{"Stone", 1, 10}}});
    // No creature test is needed, as the one award, Stone, is an item.
    EssencesBonusManager bonuses(
        std::move(events), [] { return std::optional(engine::DateTime::fromParts(2026, 6, 1)); }, nullptr);
    // Installed before the crack so that its goods are checked against this event.
    EssencesBonusManager::SetInstance(&bonuses);
    GachaPage page(env, money);
    Balance::golds(900);
    ASSERT_EQ(page.gacha.Crack(EggGacha::COUNT_2), EggGacha::CrackResult::Cracked);
    // Equal prizes aren't merged into one: ten entries of 50 stay ten.
    EXPECT_EQ(page.gacha.LastDraw().moneys.size(), 10u);
    page.gacha.Tick(EggGacha::ANIM_TIME);
    const auto& boxes = page.rewards.Boxes();
    // The ten prizes and the stone make eleven goods. The window's limit of six concerns the
    // display; one claim still pays the rest.
    ASSERT_EQ(boxes.size(), 6u) << "the window shows six of the eleven goods";
    page.rewards.ClaimReward();
    // The 900 gold went on the eggs, and 10 * 50 = 500 came back.
    EXPECT_EQ(Balance::golds(), 500);
    // The event counts one 50 gold entry and not the 500 in total: 50 / 10 = 5 stone.
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Stone", 5}}));
    EssencesBonusManager::SetInstance(nullptr);
}

// The goods must be stored as part of the crack and not when the window opens. Here the page is
// destroyed without a Tick, yet a new panel on the same folder finds one pending reward with the
// drawn goods, so the price already paid isn't lost.
TEST(EggGacha, ACrackSurvivesACloseBeforeItsGoodsAreShown) {
    EconomyEnv env;
    std::size_t drawn = 0;
    {
        GachaPage page(env);
        Balance::golds(100);
        ASSERT_EQ(page.gacha.Crack(EggGacha::COUNT_1), EggGacha::CrackResult::Cracked);
        drawn = page.gacha.LastDraw().items.size() + page.gacha.LastDraw().moneys.size();
    } // the game closes during the animation
    RewardPanel next(env.folder);
    EXPECT_EQ(Balance::golds(), 0);
    ASSERT_EQ(next.PendingCount(), 1u);
    // A stored reward doesn't open by itself; Resume brings it to the window.
    ASSERT_TRUE(next.Resume());
    EXPECT_EQ(next.Boxes().size(), drawn);
}

TEST(EggGacha, ASeededSourceReplaysTheSameDrawsFromTheTable) {
    EconomyEnv env;
    const auto run = [&env] {
        // A new page restarts the seeded source, and the gold is topped up because each run spends
        // 900.
        GachaPage page(env);
        Balance::golds(900);
        page.gacha.Crack(EggGacha::COUNT_2);
        return page.gacha.LastDraw().ToString();
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    const RouletteAwardsTemplate table = goldEntry();
    std::istringstream lines(first);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        // The draw prints one good per line: money as currency and amount, an item as its name, a
        // dash and its amount. Gold prizes have to be 50; an item line must match a table entry in
        // both name and amount.
        bool known = line == "GOLD 50";
        for (const auto& i : table.items)
            known = known || line == i.name + " - " + std::to_string(i.amount);
        EXPECT_TRUE(known) << line;
    }
    // Ten lines for ten eggs, so repeats are printed separately.
    EXPECT_EQ(n, 10);
}

// At a count of 25 the milestones at 10 and 20 can be taken and the one at 30 can't. Taking one
// stores its mark, so a second try is refused.
TEST(GachaMilestones, ReachedMilestonesAreTakenOnceAndPaidThroughTheKeptQueue) {
    EconomyEnv env;
    RouletteAwardsTemplate t = goldEntry();
    t.daily = {milestone(10, "Wood"), milestone(20, "Stone"), milestone(30, "Rope")};
    GachaPage page(env, t);
    page.gacha.CheckDay();
    EXPECT_EQ(page.gacha.maxCount(), 30);
    GachaCounters::SetCount(Currency::GOLD, 25);
    using S = EggGacha::MilestoneState;
    EXPECT_EQ(page.gacha.State(t.daily[0]), S::CanTake);
    EXPECT_EQ(page.gacha.State(t.daily[1]), S::CanTake);
    EXPECT_EQ(page.gacha.State(t.daily[2]), S::Below);
    EXPECT_FALSE(page.gacha.TakeMilestone(t.daily[2]));

    EXPECT_TRUE(page.gacha.TakeMilestone(t.daily[0]));
    EXPECT_EQ(page.gacha.State(t.daily[0]), S::Taken);
    EXPECT_FALSE(page.gacha.TakeMilestone(t.daily[0])) << "taken today";
    // The refused tries left no record.
    ASSERT_EQ(env.log.records.size(), 1u);
    EXPECT_EQ(env.log.records[0].whatKind, PlayerAction::What::DailyReward);
    EXPECT_EQ(env.log.records[0].kind, Kind::Implement);
    EXPECT_EQ(env.log.records[0].amount, 1);

    // Kept across a close: the queue holds the goods until the claim pays them with get records.
    RewardPanel afterClose(env.folder);
    // One pending reward, so the refused tries queued nothing either.
    ASSERT_EQ(afterClose.PendingCount(), 1u);
    afterClose.Resume();
    afterClose.ClaimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 1}}));
    EXPECT_EQ(env.log.records.back().fromName, "RouletteDailyReward");
    EXPECT_EQ(env.log.records.back().from, PlayerAction::From::DailyReward);
    EXPECT_EQ(env.log.records.back().kind, Kind::Get);
}

// A day lasts 24 hours from the page's opening. Gold opens at 0 h and ends at 24 h; crystal opens
// at 12 h and ends at 36 h. Each reset sets a new end a day ahead, so after the third step gold's
// lies at 48 h and crystal's at 60 h. Turning the clock to -12 h puts them 60 and 72 hours away,
// more than a day can last, so both reset instead of blocking the player.
TEST(GachaMilestones, EachCurrencyKeepsItsOwnDayOnTheDeviceClockWhateverItDoes) {
    EconomyEnv env;
    RouletteAwardsTemplate t = goldEntry();
    t.daily = {milestone(5, "Wood")};
    RouletteAwardsTemplate c = t;
    c.type = Currency::CRYSTAL_EGG;
    GachaPage gold(env, t), crystal(env, c, Currency::CRYSTAL_EGG);
    const std::int64_t start = gold.now;
    gold.gacha.CheckDay();
    crystal.now = start + 12 * 3600; // opened half a day later
    crystal.gacha.CheckDay();
    // Restores the counts and marks before each step, since a reset clears both and the next step
    // needs something to clear.
    const auto setBoth = [&](int count) {
        GachaCounters::SetCount(Currency::GOLD, count);
        GachaCounters::SetCount(Currency::CRYSTAL_EGG, count);
        GachaCounters::SetTaken(Currency::GOLD, 5, true);
        GachaCounters::SetTaken(Currency::CRYSTAL_EGG, 5, true);
    };
    struct Step {
        const char* what;
        std::int64_t at; // device seconds after the gold page's first opening
        bool goldReset, crystalReset;
    } steps[] = {
        {"23 h later: the day goes on", 23 * 3600, false, false},
        {"24 h: gold's day ends, crystal's has 12 h left", 24 * 3600, true, false},
        {"36 h: crystal's day ends", 36 * 3600, false, true},
        {"clock turned back two days: neither end is believable", -12 * 3600, true, true},
        {"clock forward a week", 7 * 86400, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        setBoth(7);
        // The two pages have separate clocks, so both are moved to the same moment.
        gold.now = crystal.now = start + s.at;
        gold.gacha.CheckDay();
        crystal.gacha.CheckDay();
        EXPECT_EQ(gold.gacha.count(), s.goldReset ? 0 : 7);
        EXPECT_EQ(crystal.gacha.count(), s.crystalReset ? 0 : 7);
        EXPECT_EQ(GachaCounters::Taken(Currency::GOLD, 5), !s.goldReset);
        EXPECT_EQ(GachaCounters::Taken(Currency::CRYSTAL_EGG, 5), !s.crystalReset);
    }
    // Stored values are outside bytes: a negative count reads as none, a huge one cannot overflow.
    env.h->settings().setInt(GachaCounters::CountKey(Currency::GOLD), -40);
    EXPECT_EQ(gold.gacha.count(), 0);
    // Adding ten eggs to INT_MAX would overflow an int; the count stops at kMaxCount instead.
    env.h->settings().setInt(GachaCounters::CountKey(Currency::GOLD), INT_MAX);
    Balance::golds(900);
    ASSERT_EQ(gold.gacha.Crack(EggGacha::COUNT_2), EggGacha::CrackResult::Cracked);
    EXPECT_EQ(gold.gacha.count(), GachaCounters::kMaxCount);
    // A day end at the far end of the range is not believable either.
    PlayerPrefsX::SetLong(GachaCounters::DayEndKey(Currency::GOLD), INT64_MAX);
    // The stored end is still in the future here, so the reset comes from its distance and not
    // from its having passed.
    gold.gacha.CheckDay();
    EXPECT_EQ(gold.gacha.count(), 0);
}

} // namespace
