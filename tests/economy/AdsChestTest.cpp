#include "economy/NewAdsChest.h"
#include "economy/RewardChestAward.h"

#include "core/Localization.h"
#include "core/XmlTable.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <deque>

using namespace std::chrono_literals;

namespace {

// 2022-03-03 00:00 on the device's local clock, the base of the chest's stamp.
const NewAdsChest::TimePoint kBase = NewAdsChest::TimePoint(std::chrono::seconds(1646265600));

TEST(AdsChestTest, TheChestOpensTwentyMinutesAfterItsLastPayoutWhenAVideoIsIn) {
    engine::testing::Harness h;
    const auto now = kBase + 1000h;
    const std::int32_t justPaid = NewAdsChest::StampOf(now);
    struct Case {
        std::int32_t stamp;
        NewAdsChest::TimePoint at;
        bool video;
        bool available;
        const char* label; ///< for a button that is not interactable
    };
    const Case cases[] = {
        {0, now, true, true, "Watch"},                  // a new game: ready at once
        {0, now, false, false, "Watch"},                // ready, but no video: "Watch" on a dead button
        {justPaid, now, true, false, "20:00"},
        {justPaid, now + 1s, true, false, "19:59"},
        {justPaid, now + 20min, true, false, "00:00"},
        {justPaid, now + 20min + 1s, true, true, "Watch"},
        {justPaid, now - 30min, true, false, "50:00"},  // clock set back: the components of 50 minutes
        {justPaid, now - 50min, true, false, "10:00"},  // 70 minutes: only the minutes within the hour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewAdsChest::Available(c.stamp, c.at, c.video), c.available) << c.label;
        if (!c.available) {
            const std::string want = std::string(c.label) == "Watch" ? Localization::GetText("#Watch") : c.label;
            EXPECT_EQ(NewAdsChest::WatchLabel(c.stamp, c.at, false), want);
        }
    }
}

TEST(AdsChestTest, HalfTheDrawsPayGoldAndTheOtherHalfAStackOfAnItemAfterTheGoldEntry) {
    const std::vector<possibleRewardItem> rewards = {{"GOLD", 20, 50}, {"Wood", 10, 20}, {"Rope", 2, 5}};
    std::deque<int> script;
    auto random = [&script](int lo, int hi) {
        const int v = script.front();
        script.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        return v;
    };
    script = {4, 33};
    NewAdsChest::Payout gold = NewAdsChest::Draw(rewards, random);
    ASSERT_EQ(gold.goods.money.size(), 1u);
    EXPECT_EQ(gold.goods.money[0].currency, Currency::GOLD);
    EXPECT_EQ(gold.goods.money[0].amount, 33);
    EXPECT_EQ(gold.currency, Currency::GOLD);
    EXPECT_TRUE(gold.goods.items.empty());

    script = {5, 2, 4};
    NewAdsChest::Payout item = NewAdsChest::Draw(rewards, random);
    ASSERT_EQ(item.goods.items.size(), 1u);
    EXPECT_EQ(item.goods.items[0].name, "Rope");
    EXPECT_EQ(item.goods.items[0].amount, 4);
    EXPECT_EQ(item.currency, Currency::ANCILLARY);

    // A list of two always pays its second entry on the item branch.
    script = {9, 15}; // the only item entry needs no draw
    EXPECT_EQ(NewAdsChest::Draw({rewards[0], rewards[1]}, random).goods.items.at(0).name, "Wood");
    EXPECT_TRUE(NewAdsChest::Draw({}, random).goods.items.empty());
}

TEST(ParachuteChestTest, TheShippedTableReadsWithEveryGroup) {
    engine::testing::Harness h;
    auto table = RewardChestAward::LoadFromTextAsset("data/rewardChestAward");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Awards.size(), 3u);
    EXPECT_EQ(table->Awards[0].Name, ParachuteAwardType::Egg);
    EXPECT_EQ(table->Awards[2].RewardMoneys.size(), 3u);
    EXPECT_EQ(table->Awards[2].RewardMoneys[0].currency, Currency::CRYSTAL_EGG);
}

TEST(ParachuteChestTest, EachGroupPaysOneItemAndOneAmountOfMoneyByWeight) {
    engine::Log::setStderr(false);
    const char* xml = R"(<rewarded_box_templates>
        <awards name="Egg"><add_item name="A" amount="1" weight="3"/><add_item name="B" amount="2" weight="2"/></awards>
        <awards name="Gold"><add_money currency="GOLD" amount="50" weight="1"/><add_money currency="CRYSTAL_EGG" amount="5" weight="1"/></awards>
        <awards name="Resource"/>
        <awards name="Resource"><add_item name="Z" amount="9" weight="0"/><add_item name="Y" amount="8" weight="0"/></awards>
      </rewarded_box_templates>)";
    auto table = readXmlTable<RewardChestAward>(xml, "test");
    engine::Log::setStderr(true);
    ASSERT_TRUE(table);
    std::deque<float> draws;
    auto random = [&draws](float lo, float hi) {
        const float v = draws.front();
        draws.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
        return v;
    };
    // A draw exactly on a running sum takes the entry that ends there; all weights 0 pay the first.
    draws = {3, 1.5f, 0};
    Goods goods = table->Draw(random);
    ASSERT_EQ(goods.items.size(), 2u);
    EXPECT_EQ(goods.items[0].name, "A");
    EXPECT_EQ(goods.items[1].name, "Z");
    ASSERT_EQ(goods.money.size(), 1u); // the money-only group gives money and no item
    EXPECT_EQ(goods.money[0].currency, Currency::CRYSTAL_EGG);
    EXPECT_EQ(goods.money[0].amount, 5);
    draws = {3.01f, 0.5f, 0};
    goods = table->Draw(random);
    EXPECT_EQ(goods.items[0].name, "B");
    EXPECT_EQ(goods.money[0].currency, Currency::GOLD);
}

} // namespace
