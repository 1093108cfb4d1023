/*
 * Checks how bought or won goods reach the player by two routes: BuyHelper::Buy pays them on the
 * spot, while RewardPanel queues them in Show and pays on ClaimReward. EconomyEnv supplies the
 * island, the action log and the folder the panel is built on; tests flip the island's flags, then
 * read back what was credited, logged and saved. Gold and eggs go through the static Balance calls
 * instead, so a test that expects an exact sum sets the balance to zero first. Goods still pending
 * are found again by a later panel built on the same folder.
 */
#include "EconomyFixture.h"

#include "economy/BuyHelper.h"
#include "economy/RewardPanel.h"
#include "items/Balance.h"

#include <gtest/gtest.h>

namespace {

// Four goods: two item stacks, one money good and one creature, which the counts in the tests rely
// on. The money good is labelled "Gold" but pays crystal eggs, so a check on the name shows
// whether the label or the currency was reported.
Goods questGoods() {
    Goods g;
    g.items = {{"Wood", 5, false}, {"Stone", 2, false}};
    g.money = {{"Gold", Currency::CRYSTAL_EGG, 30, false}};
    g.pets = {{"Lion", NPCColorEnum::NORMAL, false}};
    return g;
}

const PayoutFrom kQuest{PlayerAction::From::Quest, "quest_001"};

TEST(Payout, OnTheIslandCreditsLogsEachGoodMoneyFirstAndSavesOnce) {
    EconomyEnv env;
    Balance::crystalEgg(0);
    ASSERT_TRUE(BuyHelper::Buy(questGoods(), Currency::GOLD, kQuest));

    EXPECT_EQ(Balance::crystalEgg(), 30);
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 5}, {"Stone", 2}}));
    EXPECT_EQ(env.island.pets, std::vector<std::string>{"Lion"});
    EXPECT_EQ(env.island.saves, 1);
    ASSERT_EQ(env.log.records.size(), 4u);
    // Money comes first although the goods list items before it, and the creature comes last. The
    // reward window shows its boxes in a different order, creature first.
    const PlayerAction::What order[] = {PlayerAction::What::Currency, PlayerAction::What::Item,
                                        PlayerAction::What::Item, PlayerAction::What::Creature};
    for (std::size_t i = 0; i < 4; ++i) {
        const PlayerAction& r = env.log.records[i];
        EXPECT_EQ(r.whatKind, order[i]) << i;
        EXPECT_EQ(r.kind, PlayerAction::Kind::Get);
        EXPECT_EQ(r.from, PlayerAction::From::Quest);
        EXPECT_EQ(r.with, "GOLD");
        EXPECT_EQ(r.x, 3);
        EXPECT_EQ(r.z, 4);
    }
    // Paid without the window, the money good keeps its own label.
    EXPECT_EQ(env.log.records[0].what, "Gold");
}

TEST(Payout, OffTheIslandCreditsWithoutRecordsOrSave) {
    EconomyEnv env;
    env.island.island = false;
    Balance::crystalEgg(0);
    // The direct route credits the items even with no island, unlike the reward window, which
    // holds them back until there is one.
    BuyHelper::Buy(questGoods(), Currency::GOLD, kQuest);
    EXPECT_EQ(Balance::crystalEgg(), 30);
    EXPECT_EQ(env.island.items.size(), 2u);
    EXPECT_TRUE(env.log.records.empty());
    EXPECT_EQ(env.island.saves, 0);
}

TEST(RewardWindow, ShowsCreaturesMoneyThenItemsUpToSixBoxesAndPaysAll) {
    EconomyEnv env;
    RewardPanel panel(env.folder);
    Goods g = questGoods();
    // Three Rope stacks of 1, 2 and 3, the first a bonus, make five items. After the creature in
    // box 0 and the money in box 1 come Wood, Stone and the bonus Rope in box 4; the last Rope
    // finds no box.
    for (int i = 0; i < 3; ++i)
        g.items.push_back({"Rope", i + 1, i == 0});
    const Goods callers = g;
    panel.Show(g, Currency::GOLD, kQuest);

    ASSERT_TRUE(panel.IsOpen());
    ASSERT_EQ(panel.Boxes().size(), 6u); // 7 goods, 6 boxes
    EXPECT_EQ(panel.ConstraintCount(), 2);
    EXPECT_EQ(panel.Boxes()[0].kind, RewardPanel::Box::Kind::Creature);
    EXPECT_EQ(panel.Boxes()[0].amount, 1);
    EXPECT_EQ(panel.Boxes()[1].imagePath, "CRYSTAL_EGG"); // renamed by its currency
    EXPECT_TRUE(panel.Boxes()[4].bonus);
    // The caller's shared records are not renamed.
    EXPECT_EQ(g.money[0].name, "Gold");

    Balance::crystalEgg(0);
    panel.ClaimReward();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(env.island.items.size(), 5u); // all paid, shown or not
    // The window's renamed label reaches the log, where a direct purchase records "Gold".
    EXPECT_EQ(env.log.records[0].what, "CRYSTAL_EGG");
    EXPECT_EQ(Balance::crystalEgg(), 30);
}

TEST(RewardWindow, ASecondShowQueuesAndNothingIsLost) {
    EconomyEnv env;
    RewardPanel panel(env.folder);
    Balance::golds(0);
    const std::vector<ShopTemplateActionsMoney> first{{"Gold", Currency::GOLD, 10, false}};
    const std::vector<ShopTemplateActionsMoney> second{{"Gold", Currency::GOLD, 20, false}};
    panel.Show(nullptr, &first, nullptr, Currency::GOLD, kQuest);
    panel.Show(nullptr, &second, nullptr, Currency::GOLD, kQuest);
    // The entry on screen counts as pending too, and the second Show leaves its 10 gold in place.
    // Claiming it brings up the 20 without another Show.
    EXPECT_EQ(panel.PendingCount(), 2u);
    EXPECT_EQ(panel.Boxes()[0].amount, 10);
    panel.ClaimReward();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(panel.Boxes()[0].amount, 20);
    panel.ClaimReward();
    EXPECT_EQ(Balance::golds(), 30);
    EXPECT_EQ(panel.PendingCount(), 0u);
    // No goods: no window.
    panel.Show(nullptr, nullptr, nullptr, Currency::GOLD, kQuest);
    EXPECT_FALSE(panel.IsOpen());
}

TEST(RewardWindow, PendingGoodsSurviveACloseAndAreClaimedOnce) {
    EconomyEnv env;
    {
        // The inner scope destroys this panel before the claim, so the next one can learn of the
        // goods only through the folder.
        RewardPanel panel(env.folder);
        panel.Show(questGoods(), Currency::ANCILLARY, {PlayerAction::From::Shop, "Shop"});
    } // the game closes before the claim
    RewardPanel again(env.folder);
    ASSERT_EQ(again.PendingCount(), 1u);
    ASSERT_TRUE(again.Resume());
    again.ClaimReward();
    EXPECT_EQ(env.island.items.size(), 2u);
    // The currency given to Show is kept along with the goods.
    EXPECT_EQ(env.log.records[0].with, "ANCILLARY");
    // A third panel on the same folder shows that the claim also cleared the stored entry.
    RewardPanel third(env.folder);
    EXPECT_EQ(third.PendingCount(), 0u);
}

TEST(RewardWindow, InTheMenuMoneyIsPaidAndTheRestWaitsForAnIsland) {
    EconomyEnv env;
    env.island.island = false;
    RewardPanel panel(env.folder);
    Balance::crystalEgg(0);
    panel.Show(questGoods(), Currency::GOLD, kQuest);
    panel.ClaimReward();
    EXPECT_EQ(Balance::crystalEgg(), 30);
    EXPECT_TRUE(env.island.items.empty());
    EXPECT_EQ(panel.PendingCount(), 1u);

    env.island.island = true;
    ASSERT_TRUE(panel.Resume());
    EXPECT_EQ(panel.Boxes().size(), 3u); // the creature and the two stacks; the money is paid
    panel.ClaimReward();
    // Still 30 and not 60: the first claim took the money out of the waiting entry.
    EXPECT_EQ(Balance::crystalEgg(), 30);
    EXPECT_EQ(env.island.items.size(), 2u);
    EXPECT_EQ(panel.PendingCount(), 0u);
}

TEST(RewardWindow, CreaturesNothingCanTakeStayQueued) {
    EconomyEnv env;
    // The island refuses creatures, so the claim is split: both stacks are paid and the entry
    // stays queued for the Lion alone.
    env.island.petsTaken = false;
    RewardPanel panel(env.folder);
    panel.Show(questGoods(), Currency::GOLD, kQuest);
    panel.ClaimReward();
    EXPECT_EQ(env.island.items.size(), 2u);
    ASSERT_EQ(panel.PendingCount(), 1u);
    env.island.petsTaken = true;
    panel.Resume();
    panel.ClaimReward();
    EXPECT_EQ(env.island.pets, std::vector<std::string>{"Lion"});
    EXPECT_EQ(env.island.items.size(), 2u); // nothing paid twice
}

} // namespace
