#include "OfferFixture.h"

#include "economy/LocalStore.h"
#include "economy/OfferPurchases.h"
#include "economy/RewardPanel.h"

#include <gtest/gtest.h>

namespace {

const char* kCatalogue = R"(<offer_collections version="1">
  <common_date_offer>
    <timed name="gold_pack" currency="GOLD" cost="100">
      <simple><add_item name="Wood" amount="10"/></simple>
      <valuable><add_item name="Iron" amount="5"/></valuable>
      <times/>
    </timed>
    <timed name="gold_card" currency="GOLD" cost="50">
      <times/>
      <card interval="100" quantity="3">
        <add_item name="Stone" amount="1" int_number="1"/>
        <add_item name="Iron" amount="3" int_number="3"/>
      </card>
    </timed>
    <timed name="real_pack" currency="REAL" cost="1.99">
      <period count="2" delay="30"/>
      <valuable><add_money name="GOLD" currency="GOLD" amount="1000"/></valuable>
      <times/>
    </timed>
    <timed name="video" currency="ADS">
      <period period="1000" count="3" delay="60"/>
      <simple><add_money name="GOLD" currency="GOLD" amount="50"/></simple>
      <times/>
    </timed>
  </common_date_offer>
</offer_collections>)";

struct PurchaseEnv : OfferEnv {
    std::unique_ptr<OfferChecker> offers = engineFor(kCatalogue);
    RewardPanel rewards{folder};
    LocalStore store{folder, {{"real_pack", 1.99f, true}}};
    OfferPurchases purchases{*offers, rewards, store};
    std::vector<Currency> shortOf;

    PurchaseEnv() {
        offers->Init();
        purchases.onNotEnough = [this](Currency c) { shortOf.push_back(c); };
        store.SetListener([this](const std::string& product) { purchases.GrantStorePurchase(product); });
    }
    void select(const std::string& name) { offers->SetOfferIndex(offers->GetOfferIndex(name)); }
};

// A pack pays all its unweighted goods and exactly one weighted good: the one whose share of the
// summed weights holds the roll, also with unweighted goods between the weighted ones.
TEST(OfferGoods, APackPaysEveryUnweightedGoodAndOneWeightedPick) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    RewardCollection pack;
    pack.Items = {{"W1", 1, false}, {"U1", 1, false}};
    pack.Items[0].Weight = 1;
    pack.Money = {{"W2", Currency::GOLD, 2, false}, {"U2", Currency::GOLD, 3, false}};
    pack.Money[0].Weight = 2;
    pack.Pet = {{"W3", NPCColorEnum::NORMAL, false}};
    pack.Pet[0].Weight = 3;
    const struct {
        float roll;
        const char* picked;
    } cases[] = {{0.f, "W1"}, {1.f, "W1"}, {1.01f, "W2"}, {3.f, "W2"}, {3.5f, "W3"}, {6.f, "W3"}};
    for (const auto& c : cases) {
        env.draws = {c.roll};
        const Goods g = e->RandomReward(pack);
        std::vector<std::string> got;
        for (const auto& i : g.items)
            got.push_back(i.name);
        for (const auto& m : g.money)
            got.push_back(m.name);
        for (const auto& p : g.pets)
            got.push_back(p.name);
        std::vector<std::string> want{"U1", "U2", c.picked};
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.roll;
    }
    // The simple set pays when it holds a good; an empty one leaves the valuable set to pay.
    e->Init();
    const auto packOffer = e->GetOffer("gold_pack");
    ASSERT_TRUE(packOffer);
    EXPECT_EQ(e->GetGoodsCollections(*packOffer).items.at(0).name, "Wood");
    packOffer->SimpleRewards->Items.clear();
    EXPECT_EQ(e->GetGoodsCollections(*packOffer).items.at(0).name, "Iron");
}

// Card intervals: goods only for intervals 1 and 3; a claim in interval 2 pays interval 1's and
// then locks; from the third interval on the card is to be bought again, and buying it again
// restarts it at the new purchase time.
TEST(OfferCards, IntervalsPayTheNearestLowerGoodsAndLockOnceClaimed) {
    PurchaseEnv env;
    Balance::golds(100);
    env.select("gold_card");
    ASSERT_EQ(env.offers->SelectedOffer()->Name, "gold_card");
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Buy);
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Bought);
    EXPECT_EQ(Balance::golds(), 50);
    const auto card = env.offers->SelectedOffer();
    EXPECT_EQ(card->Card->CardStart, *env.clock);
    env.rewards.ClaimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Stone", 1}}))
        << "no interval-0 goods: the purchase pays the current interval";

    env.advance(150); // interval 2
    env.offers->CheckOffers();
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Claim);
    EXPECT_EQ(env.offers->CardIntervalNum(), 2);
    const std::size_t records = env.log.records.size();
    EXPECT_EQ(env.purchases.BtnClaimCard(), OfferPurchases::Result::Bought);
    EXPECT_EQ(env.log.records.size(), records) << "a claim spends nothing and logs no spend";
    env.rewards.ClaimReward();
    EXPECT_EQ(env.island.items.back(), (std::pair<std::string, int>{"Stone", 1}));
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Locked);
    EXPECT_EQ(env.purchases.BtnClaimCard(), OfferPurchases::Result::Nothing);
    EXPECT_DOUBLE_EQ(env.offers->EndInterval(*card, *env.clock), 50);

    env.advance(100); // interval 3 = quantity
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Buy);
    Balance::golds(50);
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Bought);
    EXPECT_EQ(card->Card->CardStart, *env.clock);
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Locked)
        << "the purchase paid interval 1";
    env.advance(101);
    EXPECT_EQ(env.offers->ClaimButtonStateCheck(), ClaimButtonState::Claim)
        << "a new card's claims start over";
}

// Gold purchases: an offer costing exactly the gold is bought and leaves 0, with one spend
// record; one the player cannot afford takes, records and advances nothing.
TEST(OfferPurchase, AnAffordableOfferIsPaidAndAnUnaffordableOneRecordsNothing) {
    PurchaseEnv env;
    env.select("gold_card");
    Balance::golds(49);
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::NotEnough);
    EXPECT_EQ(env.shortOf, (std::vector<Currency>{Currency::GOLD}));
    EXPECT_EQ(Balance::golds(), 49);
    EXPECT_TRUE(env.offers->GetOffer("gold_card")->Card->ClaimedIntervals.empty());
    EXPECT_FALSE(env.offers->Bought("gold_card"));
    EXPECT_TRUE(env.log.records.empty());
    EXPECT_FALSE(env.rewards.IsOpen());

    env.select("gold_pack");
    Balance::golds(100);
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Bought);
    EXPECT_EQ(Balance::golds(), 0);
    ASSERT_EQ(env.log.records.size(), 1u);
    const PlayerAction& spend = env.log.records[0];
    EXPECT_EQ(spend.kind, PlayerAction::Kind::Spend);
    EXPECT_EQ(spend.what, "GOLD");
    EXPECT_EQ(spend.amount, 100);
    EXPECT_EQ(spend.from, PlayerAction::From::Offer);
    EXPECT_EQ(spend.fromName, "GOLD");
    EXPECT_EQ(spend.withKind, PlayerAction::With::None) << "a spend names no payment currency";
    EXPECT_TRUE(env.offers->Bought("gold_pack"));
    ASSERT_TRUE(env.rewards.IsOpen());
    env.rewards.ClaimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 10}}));
}

// Real money: the buy button only starts the store's purchase; the goods, the pacing and the
// bookkeeping follow its completion, exactly once, and a failed purchase changes nothing.
TEST(OfferPurchase, ARealMoneyOfferIsGrantedWhenTheStoreCompletes) {
    PurchaseEnv env;
    env.select("real_pack");
    const auto offer = env.offers->SelectedOffer();
    ASSERT_EQ(offer->Name, "real_pack");
    const float views = offer->AdsProperty->CurrentCount;
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Started);
    ASSERT_EQ(env.store.Journal().size(), 1u);
    env.store.Fail(env.store.Journal()[0].id, "cancelled");
    env.store.Pump();
    EXPECT_FALSE(env.rewards.IsOpen());
    EXPECT_FALSE(env.offers->Bought("real_pack"));
    EXPECT_EQ(offer->AdsProperty->CurrentCount, views);
    EXPECT_EQ(offer->AdsProperty->DelayStop, engine::DateTime{});

    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Started);
    const std::string id = env.store.Journal().back().id;
    env.store.Complete(id);
    env.store.Complete(id); // a duplicate report
    env.store.Pump();
    env.store.Pump();
    EXPECT_TRUE(env.offers->Bought("real_pack"));
    EXPECT_EQ(offer->AdsProperty->DelayStop, env.clock->addSeconds(30));
    ASSERT_EQ(env.rewards.PendingCount(), 1u);
    env.rewards.ClaimReward();
    EXPECT_EQ(Balance::golds(), 1000);
    EXPECT_EQ(env.rewards.PendingCount(), 0u);
}

// Watching: no video ready raises the not-loaded message and records nothing; a finished video
// pays the simple goods, uses a view and logs the spend in ADS.
TEST(OfferPurchase, AWatchedVideoPaysItsOfferAndNoVideoRecordsNothing) {
    PurchaseEnv env;
    FakeAds ads;
    ads.loaded = false;
    AdsFrontEnd::Install(&ads);
    env.select("video");
    const auto offer = env.offers->SelectedOffer();
    ASSERT_EQ(offer->Name, "video");
    EXPECT_EQ(offer->AdsProperty->CurrentCount, 3);
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::VideoNotReady);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(offer->AdsProperty->CurrentCount, 3);

    ads.loaded = true;
    EXPECT_EQ(env.purchases.BtnBuy(), OfferPurchases::Result::Started);
    ASSERT_EQ(ads.shown, (std::vector<std::string>{"video"}));
    EXPECT_FALSE(env.purchases.RewardedVideoFinished("Resurrect"));
    EXPECT_TRUE(env.purchases.RewardedVideoFinished("video"));
    EXPECT_EQ(offer->AdsProperty->CurrentCount, 2);
    EXPECT_TRUE(env.offers->CheckDelayDuration()) << "the pause after a view holds the button";
    // The spend in ADS, then the offer the video unlocked, which a quest may wait for.
    ASSERT_GE(env.log.records.size(), 2u);
    const PlayerAction& spend = env.log.records[env.log.records.size() - 2];
    EXPECT_EQ(spend.kind, PlayerAction::Kind::Spend);
    EXPECT_EQ(spend.what, "ADS");
    const PlayerAction& unlocked = env.log.records.back();
    EXPECT_EQ(unlocked.kind, PlayerAction::Kind::Implement);
    EXPECT_EQ(unlocked.whatKind, PlayerAction::What::Offer);
    EXPECT_EQ(unlocked.what, "video");
    EXPECT_EQ(unlocked.amount, 1);
    EXPECT_EQ(unlocked.from, PlayerAction::From::None);
    env.rewards.ClaimReward();
    EXPECT_EQ(Balance::golds(), 50);
    AdsFrontEnd::Install(nullptr);
}

} // namespace
