#include "OfferFixture.h"

#include <gtest/gtest.h>

namespace {

// One automatic list of two offers, two chained timed offers, a no-ads offer and a
// subscription. The clock starts on 2026-05-01 12:00.
const char* kCatalogue = R"(<offer_collections version="1" after_start="3600">
  <auto_offers>
    <auto_offer_list Name="main" Down_time_min="100" Down_time_max="200">
      <Offer name="auto_a" weight="1" currency="GOLD" cost="10">
        <valuable><add_item name="Wood" amount="5" in_stock="1"/></valuable>
        <times duration="600" start_time="2026-05-01T00:00:00" end_time="2026-05-01T13:00:00"/>
      </Offer>
      <Offer name="auto_b" weight="3" currency="ADS">
        <period period="1000" count="3" current_count="3" delay="10" view_offer="false"/>
        <simple><add_money name="GOLD" currency="GOLD" amount="50"/></simple>
        <times duration="0" start_time="2026-05-01T00:00:00" end_time="2026-05-01T13:00:00"/>
      </Offer>
    </auto_offer_list>
  </auto_offers>
  <common_date_offer>
    <timed name="first" currency="GOLD" cost="100" one_buy="true">
      <times duration="300"/>
    </timed>
    <timed name="second" currency="GOLD" cost="100" sort="2">
      <times duration="300" start_time="2026-01-01T00:00:00" end_time="2026-01-02T00:00:00"/>
      <chains chain="first" time_min="60"/>
    </timed>
    <timed name="noads" currency="REAL" cost="2.99" isnoads="true" sort="1"><times/></timed>
  </common_date_offer>
  <subscriptions>
    <subscription name="sub" currency="REAL" cost="4.99" isnoads="true"><times/></subscription>
  </subscriptions>
</offer_collections>)";

// Without network time nothing fires, ends or is stamped; the first pass with it fires what its
// rules allow, in the presented order: ranked offers first, then automatic, timed, subscription.
TEST(OfferEngine, NothingRunsWithoutNetworkTimeAndTheFirstPassWithItFiresInOrder) {
    OfferEnv env;
    env.clock.reset();
    auto e = env.engineFor(kCatalogue);
    e->Init();
    EXPECT_EQ(e->FirstTimeLaunch, engine::DateTime{}) << "no 1900 date stamped as the first launch";
    EXPECT_TRUE(e->PresentedOffers().empty());
    EXPECT_FALSE(e->HasOffers());
    e->SaveAllOffers();
    env.flush();

    env.clock = engine::DateTime::fromParts(2026, 5, 1, 12);
    env.draws = {2.f}; // the list's pick: auto_a holds weight 0..1, auto_b 1..4
    e->CheckOffers();
    EXPECT_EQ(e->FirstTimeLaunch, *env.clock);
    EXPECT_EQ(names(e->PresentedOffers()), (std::vector<std::string>{"noads", "auto_b", "first", "sub"}));
    EXPECT_TRUE(e->HasOffers());
    EXPECT_EQ(e->SelectedOffer()->Name, "noads");
    EXPECT_TRUE(e->NotLookedOffers());
    EXPECT_EQ(e->CachedAutoOfferLists[0]->NextStart, env.clock->addSeconds(100)) << "no end: now + 0 + pause";
}

// A chained offer never fires before its predecessor is bought, whatever its own window; after
// the purchase it fires on the first pass after its chain time, outside its window.
TEST(OfferEngine, AChainedOfferFiresOnlyAfterItsPredecessorIsBought) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    e->Init();
    const auto presented = [&] { return names(e->PresentedOffers()); };
    auto p = presented();
    EXPECT_EQ(std::count(p.begin(), p.end(), "second"), 0);
    e->CheckBuyOffer(e->GetOffer("first"));
    EXPECT_EQ(e->GetOffer("second")->Chain()->CurrentChainTime, env.clock->addSeconds(60));
    e->CheckOffers();
    p = presented();
    EXPECT_EQ(std::count(p.begin(), p.end(), "first"), 0) << "a bought one-buy offer is removed";
    EXPECT_EQ(std::count(p.begin(), p.end(), "second"), 0);
    env.advance(61);
    e->CheckOffers();
    p = presented();
    EXPECT_EQ(std::count(p.begin(), p.end(), "second"), 1);
    env.advance(3600);
    e->CheckOffers();
    p = presented();
    EXPECT_EQ(std::count(p.begin(), p.end(), "first"), 0) << "one-buy and bought: never again";
}

// The automatic list: a picked offer runs for its duration, then leaves and the list pauses;
// after the catalogue's delay since the first launch an offer whose window ended can still be
// picked; a list whose candidates all fail stays ready and its presented offer goes anyway.
TEST(OfferEngine, AnAutomaticListPicksPausesAndStaysReadyWhenNothingQualifies) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    env.draws = {0.5f, 150.f}; // pick auto_a, then a pause of 150 s
    e->Init();
    ASSERT_EQ(e->ActiveAutoOffers.size(), 1u);
    EXPECT_EQ(e->ActiveAutoOffers[0]->Name, "auto_a");
    auto& list = *e->CachedAutoOfferLists[0];
    EXPECT_EQ(list.NextStart, env.clock->addSeconds(600 + 150));

    env.advance(601);
    env.draws = {120.f}; // the restart's pause
    e->CheckOffers();
    EXPECT_TRUE(e->ActiveAutoOffers.empty()) << "its duration ended";
    EXPECT_EQ(list.NextStart, env.clock->addSeconds(120));

    // 2 h after the first launch, past both offers' windows: the catalogue's after_start rules.
    env.advance(7200);
    env.held["Wood"] = 1; // auto_a is out of stock
    env.draws = {0.f, 100.f};
    e->CheckOffers();
    ASSERT_EQ(e->ActiveAutoOffers.size(), 1u);
    EXPECT_EQ(e->ActiveAutoOffers[0]->Name, "auto_b");

    // Nothing qualifies: auto_b is taken out, the list stays ready.
    e->CachedAutoOfferLists[0]->IndividualAutoOffers[1]->OneBuy = true;
    e->BuyedOffers.push_back(e->GetOffer("auto_b"));
    list.NextStart = *env.clock;
    e->CheckOffers();
    EXPECT_TRUE(e->ActiveAutoOffers.empty());
    EXPECT_EQ(list.NextStart, *env.clock);
}

// Removal rules on the presented offers: view_offer false with count 3 leaves after the third
// view of the period; removing ads removes presented no-ads offers but not a subscription, and
// with only subscriptions presented nothing opens the window.
TEST(OfferEngine, ViewsStockAndNoAdsRemoveOffersButNotSubscriptions) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    env.draws = {2.f, 100.f};
    e->Init();
    const auto offer = e->GetOffer("auto_b");
    ASSERT_EQ(e->ActiveAutoOffers.at(0), offer);
    EXPECT_EQ(offer->AdsProperty->CurrentCount, 3) << "the first pass opens a period";
    for (int view = 1; view <= 3; ++view) {
        EXPECT_EQ(e->ActiveAutoOffers.size(), 1u) << view;
        e->AdsPropertyDelayCountSets(*offer);
        e->CheckOffers();
    }
    EXPECT_TRUE(e->ActiveAutoOffers.empty()) << "no views left and view_offer false";

    Balance::noAds(true);
    e->CheckOffers();
    const auto p = names(e->PresentedOffers());
    EXPECT_EQ(p, (std::vector<std::string>{"first", "sub"}));
    e->CheckBuyOffer(e->GetOffer("first"));
    e->CheckOffers();
    EXPECT_EQ(names(e->PresentedOffers()), (std::vector<std::string>{"sub"}));
    EXPECT_FALSE(e->HasOffers()) << "a subscription alone does not open the window";
}

// In-stock limits: an item with in_stock 1 is presented while the player has none; once one is
// held it leaves at the next pass, or, with pacing, stays with its pause restarted and a view
// used up at every pass.
TEST(OfferEngine, AnOfferLeavesWhenThePlayerHoldsItsStockUnlessItIsPaced) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    env.draws = {0.5f, 100.f};
    e->Init();
    ASSERT_EQ(e->ActiveAutoOffers.at(0)->Name, "auto_a");
    env.held["Wood"] = 1;
    e->CheckOffers();
    EXPECT_TRUE(e->ActiveAutoOffers.empty());

    const auto paced = e->GetOffer("auto_a");
    paced->AdsProperty.emplace();
    paced->AdsProperty->Count = 5;
    paced->AdsProperty->CurrentCount = 5;
    paced->AdsProperty->Delay = 30;
    e->ActiveAutoOffers.push_back(std::dynamic_pointer_cast<AutoOffer>(paced));
    e->CheckOffers();
    e->CheckOffers();
    EXPECT_EQ(e->ActiveAutoOffers.size(), 1u);
    EXPECT_EQ(paced->AdsProperty->CurrentCount, 3);
    EXPECT_EQ(paced->AdsProperty->DelayStop, env.clock->addSeconds(30));
}

// The window's selection: an index outside the list is ignored, the arrows' bounds follow the
// list, and a selected offer that leaves moves the selection back to the first.
TEST(OfferEngine, TheSelectionFollowsThePresentedList) {
    OfferEnv env;
    auto e = env.engineFor(kCatalogue);
    env.draws = {2.f, 100.f};
    e->Init();
    std::vector<int> selected;
    e->onSelected = [&](int x) { selected.push_back(x); };
    e->SetOfferIndex(2);
    EXPECT_EQ(e->SelectedOffer()->Name, "first");
    e->SetOfferIndex(9);
    e->SetOfferIndex(-1);
    EXPECT_EQ(e->OfferIndex(), 2);
    EXPECT_EQ(selected, (std::vector<int>{2}));
    EXPECT_EQ(e->GetOfferIndex("sub"), 3);
    EXPECT_EQ(e->GetOfferIndex("missing"), 0);
    e->CheckBuyOffer(e->GetOffer("first"));
    e->CheckOffers();
    EXPECT_EQ(e->OfferIndex(), 0);
    EXPECT_EQ(e->SelectedOffer()->Name, "noads");

    // Looking at an offer twice records it once.
    e->AddLooked(*e->SelectedOffer());
    e->AddLooked(*e->SelectedOffer());
    EXPECT_EQ(e->LookedOffers.size(), 1u);
}

// Restarts keep what is presented: the running offers, the list's pause and the purchases.
TEST(OfferEngine, ARestartKeepsRunningOffersAndPauses) {
    OfferEnv env;
    std::vector<std::string> before;
    engine::DateTime nextStart;
    {
        auto e = env.engineFor(kCatalogue);
        env.draws = {2.f, 100.f};
        e->Init();
        e->CheckBuyOffer(e->GetOffer("first"));
        e->CheckOffers();
        before = names(e->PresentedOffers());
        nextStart = e->CachedAutoOfferLists[0]->NextStart;
        e->SaveAllOffers();
        env.flush();
    }
    env.advance(5);
    auto e = env.engineFor(kCatalogue);
    e->Init();
    EXPECT_EQ(names(e->PresentedOffers()), before);
    EXPECT_EQ(e->CachedAutoOfferLists[0]->NextStart, nextStart);
    EXPECT_TRUE(e->Bought("first"));
    EXPECT_EQ(e->GetOffer("second")->Chain()->CurrentChainTime, env.clock->addSeconds(55));
}

} // namespace
