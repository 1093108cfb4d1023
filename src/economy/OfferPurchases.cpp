/*
 * Turns taps on the offer window's buttons, and the later answers of the store and the video
 * service, into shown rewards and updated offer state. Offers priced in a game currency settle at
 * once inside BtnBuy. Store and video offers only start there, and GrantStorePurchase or
 * RewardedVideoFinished completes them later, finding the offer again by name. On each paying path
 * the goods are worked out before the offer's bookkeeping changes it. Purchases end in
 * UpdateBuyOffer, while a card claim saves and refreshes by itself.
 */
#include "economy/OfferPurchases.h"

#include "core/WorldEvents.h"
#include "economy/LocalStore.h"
#include "base/PayoutSession.h"
#include "economy/RewardPanel.h"
#include "items/Balance.h"
#include "base/PlayerActionLog.h"
#include "services/AdsFrontEnd.h"
#include "services/Analytics.h"

OfferPurchases::OfferPurchases(OfferChecker& offers, RewardPanel& rewards, LocalStore& store)
    : m_offers(offers), m_rewards(rewards), m_store(store) {}

void OfferPurchases::logSpend(const Offer& offer, Currency curr) const {
    PlayerAction a;
    a.kind = PlayerAction::Kind::Spend;
    a.what = std::string(CurrencyName(curr));
    a.whatKind = PlayerAction::What::Currency;
    a.amount = offer.Cost;
    a.from = PlayerAction::From::Offer;
    a.fromName = a.what;
    a.with = a.what;
    a.withKind = PlayerAction::With::Currency;
    const glm::vec2 xz = PayoutSession::Current().PlayerXZ();
    a.x = xz.x;
    // The position is a ground-plane pair, so the vector's y component carries the world z.
    a.z = xz.y;
    PlayerActionLog::Current().AddAction(a);
}

bool OfferPurchases::GetMoneys(Currency curr, float cost) {
    // Only these three currencies have a balance to check here; any other passes without a prompt.
    // A balance equal to the price is enough: 50 held against a cost of 50 succeeds.
    if (curr != Currency::ANCILLARY && curr != Currency::CRYSTAL_EGG && curr != Currency::GOLD) return true;
    if (cost <= Balance::Get(curr)) return true;
    if (onNotEnough) onNotEnough(curr);
    return false;
}

OfferPurchases::Result OfferPurchases::BtnBuy() {
    const std::shared_ptr<Offer> offer = m_offers.SelectedOffer();
    if (!offer) return Result::Nothing;
    switch (offer->Currency) {
    case Currency::REAL:
        // The goods, the pacing and the card follow the store's completion (GrantStorePurchase).
        return m_store.StartPurchase(offer->Name) ? Result::Started : Result::Nothing;
    case Currency::ADS: {
        AdsFrontEnd& ads = AdsFrontEnd::Current();
        if (!ads.IsRewardedVideoLoaded()) {
            ads.NoVideoMessage();
            return Result::VideoNotReady;
        }
        // Keeps the offer record alive while the video plays, even if an engine pass drops it from
        // its lists meanwhile.
        m_watching = offer;
        ads.ShowRewardedVideo(offer->Name);
        return Result::Started;
    }
    case Currency::GOLD:
    case Currency::CRYSTAL_EGG:
    case Currency::ANCILLARY: {
        // Affordability first: a purchase that does not happen takes, records and advances
        // nothing (not even a card's interval).
        if (!GetMoneys(offer->Currency, offer->Cost)) return Result::NotEnough;
        // Taken before CheckBuyOffer restarts a card, so the goods belong to the state the player
        // paid for.
        const Goods goods = m_offers.GetGoodsCollections(*offer);
        if (onBought) onBought();
        // A free offer leaves the balance untouched but still goes through the record, reward and
        // bookkeeping steps below.
        if (offer->Cost != 0) Balance::Add(offer->Currency, -offer->Cost);
        logSpend(*offer, offer->Currency);
        m_rewards.Show(goods, offer->Currency, {PlayerAction::From::Offer, offer->Name});
        m_offers.AdsPropertyDelayCountSets(*offer);
        UpdateBuyOffer(offer);
        return Result::Bought;
    }
    }
    return Result::Nothing;
}

OfferPurchases::Result OfferPurchases::BtnClaimCard() {
    const std::shared_ptr<Offer> offer = m_offers.SelectedOffer();
    if (!offer || !offer->Card) return Result::Nothing;
    if (m_offers.ClaimButtonStateCheck() != ClaimButtonState::Claim) return Result::Nothing;
    const int number = m_offers.CardIntervalNum();
    const Goods goods = OfferChecker::CheckCard(*offer, number);
    // A claim spends nothing, so no spend record is written for it.
    m_rewards.Show(goods, offer->Currency, {PlayerAction::From::Offer, offer->Name});
    // The claim is marked under the current interval, not under the one whose goods were found.
    // With goods at intervals 1 and 3, a claim in interval 5 shows those of 3 and marks 5.
    OfferChecker::ClaimCard(*offer, number);
    // A claim does not pass through CheckBuyOffer, so it has to save the state itself before the
    // refresh.
    m_offers.SaveAllOffers();
    m_offers.CheckOffers();
    return Result::Bought;
}

void OfferPurchases::UpdateBuyOffer(const std::shared_ptr<Offer>& bought) {
    m_offers.CheckBuyOffer(bought);
    m_offers.CheckOffers();
}

bool OfferPurchases::GrantStorePurchase(const std::string& product) {
    std::shared_ptr<Offer> offer;
    for (const auto& o : m_offers.PresentedOffers())
        if (o->Name == product) offer = o;
    // Presented offers come first, the last match winning; the wider lookup covers a purchase that
    // completes after its offer has left the window.
    if (!offer) offer = m_offers.GetOffer(product);
    if (!offer || offer->Currency != Currency::REAL) return false;
    const Goods goods = m_offers.GetGoodsCollections(*offer);
    m_offers.AdsPropertyDelayCountSets(*offer);
    m_rewards.Show(goods, Currency::REAL, {PlayerAction::From::Offer, offer->Name});
    if (offer->IsNoAds) Balance::noAds(true);
    UpdateBuyOffer(offer);
    return true;
}

bool OfferPurchases::RewardedVideoFinished(const std::string& placement) {
    // The remembered offer counts only if its name matches the placement. Otherwise the lookup by
    // name decides, and a placement that fits no video offer returns false with the remembered one
    // still held.
    std::shared_ptr<Offer> offer = m_watching && m_watching->Name == placement ? m_watching : nullptr;
    if (!offer) offer = m_offers.GetOffer(placement);
    if (!offer || offer->Currency != Currency::ADS) return false;
    m_watching.reset();
    OnAdsShow(offer);
    return true;
}

void OfferPurchases::OnAdsShow(const std::shared_ptr<Offer>& offer) {
    if (!offer) return;
    const Goods goods = m_offers.GetGoodsCollections(*offer);
    Analytics::Current().LogEvent("Offer", "ADS", offer->Name);
    Analytics::Current().LogEvent("ADS", "Offer", offer->Name);
    m_offers.AdsPropertyDelayCountSets(*offer);
    if (PayoutSession::Current().OnIsland()) logSpend(*offer, Currency::ADS);
    m_rewards.Show(goods, offer->Currency, {PlayerAction::From::Offer, offer->Name});
    UpdateBuyOffer(offer);
}
