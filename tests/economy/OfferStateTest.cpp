/*
 * Checks how offer definitions and a player's saved offer state are read, merged and repaired.
 * Catalogue text goes through OffersCollections::Parse into shared offer objects; an OfferChecker
 * built over them keeps its own cached copies and stores those, with the purchases, in the state
 * file. The restart tests run one engine in an inner scope, save, and then load a second engine
 * from the same file. Saving is handed to a writer that works on its own, so a test flushes before
 * it looks at the file, overwrites it or starts the next engine.
 */
#include "OfferFixture.h"

#include "economy/CurrentUserOffers.h"

#include "engine/files/DataFolder.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <gtest/gtest.h>

namespace {

// The merge test edits this text by searching for the first match of cost="100", version="1" and
// the closing tags, so a change here can redirect those edits. At present the first cost="100"
// belongs to timed_a, because auto_a's cost="10" does not match.
const char* kCatalogue = R"(<offer_collections version="1" after_start="300">
  <auto_offers>
    <auto_offer_list Name="main" Down_time_min="60">
      <Offer name="auto_a" weight="1" currency="GOLD" cost="10">
        <interface ui="Common" text="#a" awards_ui="Base"/>
        <valuable><add_item name="Wood" amount="5"/></valuable>
        <times duration="600"/>
      </Offer>
    </auto_offer_list>
  </auto_offers>
  <common_date_offer>
    <timed name="timed_a" currency="GOLD" cost="100" cost_old="150" one_buy="true" sort="">
      <interface ui="Resourse_SP_001" text="#t" awards_ui="Base"/>
      <period period="100" count="2" delay="5" view_offer="false"/>
      <valuable><add_item name="Stone" amount="3" in_stock="2"/></valuable>
      <times/>
    </timed>
    <timed name="timed_b" currency="GOLD" cost="20">
      <times duration="0"/>
      <chains chain="timed_a" time_min="30"/>
    </timed>
  </common_date_offer>
  <subscriptions>
    <subscription name="sub_a" currency="REAL" cost="4.99">
      <times/>
      <card interval="86400" quantity="7">
        <add_money name="CRYSTAL_EGG" currency="CRYSTAL_EGG" amount="30" int_number="0"/>
      </card>
    </subscription>
  </subscriptions>
</offer_collections>)";

// The catalogue's defaults and nullable attributes as the rules read them.
TEST(OfferConfiguration, DefaultsAndNullableAttributesReadAsTheRulesExpect) {
    EconomyEnv env;
    const auto c = OffersCollections::Parse(kCatalogue);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->CommonDateOffers.size(), 2u);
    const TimedOffer& a = *c->CommonDateOffers[0];
    EXPECT_FALSE(a.Sort) << "an empty sort reads as no value";
    EXPECT_EQ(a.TimeParams->StartTime, engine::DateTime::fromParts(2000, 1, 1));
    EXPECT_EQ(a.TimeParams->EndTime, engine::DateTime::fromParts(3000, 1, 1));
    EXPECT_FALSE(a.TimeParams->Duration) << "no duration: the offer ends with its window";
    EXPECT_FALSE(a.AdsProperty->ViewOffer);
    EXPECT_EQ(*a.ValuableRewards->Items[0].InStock, 2);
    // A duration written as 0 has to stay a value, distinct from the missing one on timed_a.
    EXPECT_EQ(*c->CommonDateOffers[1]->TimeParams->Duration, 0.f);
    EXPECT_EQ(c->CommonDateOffers[1]->ChainParams->ChainName, "timed_a");
    // Only Down_time_min is given, so the maximum reads as 0, below the minimum of 60; reading
    // does not raise it to match.
    EXPECT_EQ(c->AutoOfferLists[0]->DownTimeMax, 0.f);
    // Lookup by list name hands out a pointer to the catalogue's own list, and null for an unknown
    // name, so a caller must check it.
    EXPECT_EQ((*c)["main"], c->AutoOfferLists[0].get());
    EXPECT_EQ((*c)["other"], nullptr);
    EXPECT_EQ(*c->Subscriptions[0]->Card->Quantity, 7);

    // Written back, a field without a value leaves its attribute out.
    const std::string text = engine::xml::write(*c, "offer_collections");
    // The search covers the whole document, which works because no offer in this catalogue has a
    // sort value.
    EXPECT_EQ(text.find("sort="), std::string::npos);
    const auto again = OffersCollections::Parse(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again->Subscriptions[0]->Card->Quantity, 7);

    // One unreadable attribute rejects the whole document instead of falling back to a default: a
    // word for sort, a word for duration, a fraction for a whole quantity, and last a wrong root
    // element. Compare the empty sort above, which is accepted as no value.
    for (
        const char* bad :
        {R"(<offer_collections><common_date_offer><timed sort="x"/></common_date_offer></offer_collections>)",
         R"(<offer_collections><common_date_offer><timed><times duration="soon"/></timed></common_date_offer></offer_collections>)",
         R"(<offer_collections><subscriptions><subscription><card quantity="1.5"/></subscription></subscriptions></offer_collections>)",
         "<offers/>"})
        EXPECT_FALSE(OffersCollections::Parse(bad)) << bad;
}

// A stored copy takes prices, windows, goods and pacing from a newer catalogue entry, keeps its
// name, flags and firing state, and loses its card progress.
TEST(OfferConfiguration, AStoredCopyFollowsTheCatalogueButKeepsItsFlags) {
    EconomyEnv env;
    const auto c = OffersCollections::Parse(kCatalogue);
    TimedOffer copy = *c->CommonDateOffers[1];
    copy.OneBuy = true;
    copy.ActiveNow = true;
    copy.Cost = 1;
    // Firing and chain times sit in the same blocks as catalogue values such as EndTime and
    // TimeMin. Replacing a block whole would wipe them, so the update has to take it field by
    // field.
    copy.TimeParams->ActualStartTime = engine::DateTime::fromParts(2026, 1, 1);
    copy.ChainParams->CurrentChainTime = engine::DateTime::fromParts(2026, 2, 2);
    copy.ChainParams->TimeMin = 1;
    // timed_b has neither card nor pacing in the catalogue. Adding a card only to the copy and
    // pacing only to the shipped entry covers both one-sided cases: a block that must go and a
    // block that must appear.
    copy.Card.emplace().ClaimedIntervals = {0, 1};

    TimedOffer shipped = *c->CommonDateOffers[1];
    shipped.Cost = 25;
    shipped.OneBuy = false;
    shipped.TimeParams->EndTime = engine::DateTime::fromParts(2030, 1, 1);
    shipped.ChainParams->TimeMin = 90;
    shipped.AdsProperty.emplace().Count = 4;
    copy.UpdateOfferVersion(shipped);

    EXPECT_EQ(copy.Cost, 25);
    EXPECT_TRUE(copy.OneBuy);
    EXPECT_TRUE(copy.ActiveNow);
    EXPECT_EQ(copy.TimeParams->EndTime, engine::DateTime::fromParts(2030, 1, 1));
    EXPECT_EQ(copy.TimeParams->ActualStartTime, engine::DateTime::fromParts(2026, 1, 1));
    EXPECT_EQ(copy.ChainParams->TimeMin, 90);
    EXPECT_EQ(copy.ChainParams->CurrentChainTime, engine::DateTime::fromParts(2026, 2, 2));
    EXPECT_FALSE(copy.Card) << "the catalogue's card (none) replaces the copy's progress";
    ASSERT_TRUE(copy.AdsProperty);
    // The shipped block sets only Count, so the 4 views left must be derived from it during the
    // update.
    EXPECT_EQ(copy.AdsProperty->CurrentCount, 4) << "a new pacing block starts with the catalogue's views";
}

// First start: the state file is created at version 0, the first set-up caches the whole
// catalogue, and the state survives a restart, including an offer bought and its kind.
TEST(OfferStateFile, AFirstStartCachesTheCatalogueAndTheStateSurvivesARestart) {
    OfferEnv env;
    {
        auto e = env.engineFor(kCatalogue);
        e->Init();
        env.flush();
        EXPECT_TRUE(std::filesystem::exists(CurrentUserOffers::Paths().current));
        EXPECT_EQ(e->CachedTimedOffers.size(), 2u);
        EXPECT_EQ(e->CachedSubscriptions.size(), 1u);
        ASSERT_EQ(e->CachedAutoOfferLists.size(), 1u);
        EXPECT_EQ(e->FirstTimeLaunch, *env.clock);
        // The test makes no explicit save after this, so the purchase itself has to reach the file
        // for the second engine to find it.
        e->CheckBuyOffer(e->CachedSubscriptions[0]);
        env.flush();
    }
    // Moving the clock by 10 s makes a kept first launch differ from one stamped again at load.
    env.advance(10);
    auto e = env.engineFor(kCatalogue);
    e->LoadOffers();
    EXPECT_EQ(e->FirstTimeLaunch, env.clock->addSeconds(-10)) << "the first launch stays fixed";
    ASSERT_EQ(e->BuyedOffers.size(), 1u);
    EXPECT_NE(dynamic_cast<Subscription*>(e->BuyedOffers[0].get()), nullptr) << "read back as its own kind";
    EXPECT_EQ(e->CachedTimedOffers.size(), 2u) << "the same version merges nothing";
}

// Raising the catalogue version appends offers not yet cached (never a second copy) and
// updates cached ones; a version equal to the stored one merges nothing.
TEST(OfferStateFile, ACatalogueVersionChangeMergesNewAndChangedOffers) {
    OfferEnv env;
    {
        auto e = env.engineFor(kCatalogue);
        e->Init();
        // Set by hand so that the later check does not depend on which offers the first pass
        // fired.
        e->CachedTimedOffers[0]->ActiveNow = true;
        e->SaveAllOffers();
        env.flush();
    }
    std::string changed = kCatalogue;
    // The price changes while the version stays 1, so the load below must still give the stored
    // 100.
    changed.replace(changed.find("cost=\"100\""), 10, "cost=\"90\"");
    {
        auto e = env.engineFor(changed);
        e->LoadOffers();
        EXPECT_EQ(e->CachedTimedOffers[0]->Cost, 100) << "same version: nothing merged";
    }
    changed.replace(changed.find("version=\"1\""), 11, "version=\"2\"");
    // A replace of length 0 inserts before the closing tag, so the new offer comes last in its
    // list, where the order check below expects it.
    changed.replace(changed.find("</common_date_offer>"), 0, R"(<timed name="timed_new" currency="GOLD"/>)");
    changed.replace(changed.find("</auto_offer_list>"), 0, R"(<Offer name="auto_new" weight="1"/>)");
    auto e = env.engineFor(changed);
    e->LoadOffers();
    // names() takes pointers to the base type, so the iterator pair builds a converted vector
    // first.
    EXPECT_EQ(names({e->CachedTimedOffers.begin(), e->CachedTimedOffers.end()}),
              (std::vector<std::string>{"timed_a", "timed_b", "timed_new"}));
    EXPECT_EQ(e->CachedTimedOffers[0]->Cost, 90);
    EXPECT_TRUE(e->CachedTimedOffers[0]->ActiveNow) << "the stored firing state stays";
    EXPECT_TRUE(e->CachedTimedOffers[0]->OneBuy);
    EXPECT_EQ(e->CachedAutoOfferLists[0]->IndividualAutoOffers.size(), 2u);
    // This stores the merged lists together with version 2, so the next load compares equal
    // versions.
    e->SaveAllOffers();
    env.flush();
    auto after = env.engineFor(changed);
    after->LoadOffers();
    EXPECT_EQ(after->CachedTimedOffers.size(), 3u) << "a second load of version 2 adds no copies";
}

// The state file is outside bytes: whatever it holds, the load gives a usable state (from the
// backup when the current copy is damaged, else a fresh one) and never crashes.
TEST(OfferStateFile, DamagedStateFilesFallBackToTheBackupOrStartOver) {
    // The entries cover empty and binary content, an unknown offer type, a version and a date that
    // cannot be read, and a wrong root. The next to last puts 5 << 20 = 5,242,880 spaces before a
    // plain root, to test size; the last is 200,000 opening brackets.
    const std::string damages[] = {
        "",
        "\x01\x02 not xml",
        "<current_user_offers version=\"1\"><buyed_offers><Offer xsi:type=\"gacha\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/></buyed_offers></current_user_offers>",
        "<current_user_offers version=\"one\"/>",
        "<current_user_sales/>",
        "<current_user_offers><first_launch>yesterday</first_launch></current_user_offers>",
        std::string(5 << 20, ' ') + "<current_user_offers/>",
        std::string(200000, '<'),
    };
    for (const std::string& damage : damages) {
        OfferEnv env;
        {
            auto e = env.engineFor(kCatalogue);
            e->Init();
            // The purchase comes before the explicit save so that the copy moved to the backup
            // already contains it; otherwise the restored state would have nothing to show.
            e->CheckBuyOffer(e->CachedTimedOffers[0]);
            e->SaveAllOffers(); // the first copy becomes the backup
            env.flush();
        }
        const auto paths = CurrentUserOffers::Paths();
        ASSERT_TRUE(engine::writeFileAtomic(paths.current, damage));
        {
            auto e = env.engineFor(kCatalogue);
            e->LoadOffers();
            EXPECT_EQ(e->BuyedOffers.size(), 1u) << "restored from the backup: " << damage.substr(0, 60);
        }
        // With both copies damaged there is no purchase left to recover, so an empty purchase list
        // shows that the state started over.
        ASSERT_TRUE(engine::writeFileAtomic(paths.current, damage));
        ASSERT_TRUE(engine::writeFileAtomic(paths.backup, damage));
        auto e = env.engineFor(kCatalogue);
        e->Init();
        EXPECT_TRUE(e->BuyedOffers.empty());
        EXPECT_EQ(e->CachedTimedOffers.size(), 2u) << "a fresh state merges the catalogue again";
        // Lets this round's queued writes finish before its environment ends and the next round
        // begins.
        env.flush();
    }
}

// Records the reader accepts but no rule can use: nil entries, numbers that are not finite.
TEST(OfferStateFile, NilEntriesAndNonFiniteNumbersAreMadeHarmless) {
    OfferEnv env;
    const std::string doc =
        R"(<current_user_offers version="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <buyed_offers><Offer xsi:nil="true"/><Offer xsi:type="auto" name="x"/></buyed_offers>
  <cached_timed_offers><timed xsi:nil="true"/>
    <timed name="t" weight="NaN" cost="INF"><card interval="NaN"/><times duration="INF"/></timed></cached_timed_offers>
  <auto_offers><auto_offer_list xsi:nil="true"/><auto_offer_list Name="l" Down_time_min="NaN"><Offer xsi:nil="true"/></auto_offer_list></auto_offers>
</current_user_offers>)";
    // No engine has run in this test yet, so the state folder may not exist and the write needs
    // it.
    std::filesystem::create_directories(CurrentUserOffers::Paths().current.parent_path());
    ASSERT_TRUE(engine::writeFileAtomic(CurrentUserOffers::Paths().current, doc));
    // Loading without an engine shows the repaired records themselves. Each list that held a nil
    // entry loses just that entry, so two purchases become one, and the INF cost and NaN interval
    // become 0.
    const CurrentUserOffers r = CurrentUserOffers::LoadFromPersistentData();
    ASSERT_EQ(r.BuyedOffers->size(), 1u);
    ASSERT_EQ(r.CachedTimedOffers->size(), 1u);
    const TimedOffer& t = *(*r.CachedTimedOffers)[0];
    EXPECT_EQ(t.Cost, 0);
    EXPECT_EQ(t.Card->IntervalDuration, 0);
    ASSERT_EQ(r.CachedAutoOfferLists->size(), 1u);
    EXPECT_TRUE((*r.CachedAutoOfferLists)[0]->IndividualAutoOffers.empty());
    EXPECT_FALSE(r.ExpiredOffers) << "a missing expired list stays missing";
    // The document leaves out this list as well as the expired one, yet this one is created empty
    // while the other stays null, so code reading ExpiredOffers has to test for null.
    EXPECT_TRUE(r.CurrentSubscriptions && r.CurrentSubscriptions->empty());
    // The engine runs on it without trouble.
    auto e = env.engineFor(kCatalogue);
    // The stored version 1 equals the catalogue's, so nothing is merged and the engine has to work
    // with the repaired records alone.
    e->LoadOffers();
    e->CheckOffers();
    e->SetOfferIndex(0);
    // The card's interval length is 0 here, so elapsed time cannot be divided by it; the answer is
    // the first interval.
    EXPECT_EQ(e->GetInterval(t), 1);
}

} // namespace
