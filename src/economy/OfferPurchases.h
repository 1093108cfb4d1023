#pragma once

#include "economy/OfferChecker.h"

#include <functional>
#include <memory>
#include <string>

class LocalStore;
class RewardPanel;

/// What the offer window's buy, claim and watch buttons do. Goods are never credited here: they
/// go to the reward window, whose claim pays them through the payout path with the offer as
/// their source. Nothing is taken, recorded or advanced for a purchase that does not happen.
class OfferPurchases {
public:
    enum class Result { Bought, Started, NotEnough, VideoNotReady, Nothing };

    OfferPurchases(OfferChecker& offers, RewardPanel& rewards, LocalStore& store);

    static OfferPurchases* Instance() { return s_instance; }
    static void SetInstance(OfferPurchases* p) { s_instance = p; }

    /// The buy button, and the claim button of a free offer, for the selected offer.
    Result BtnBuy();
    /// The claim button of a bought card offer in a claimable interval.
    Result BtnClaimCard();
    /// Whether the wallet holds the price; tells onNotEnough which currency is short when not.
    bool GetMoneys(Currency curr, float cost);
    /// The bookkeeping and refresh after a purchase of the offer.
    void UpdateBuyOffer(const std::shared_ptr<Offer>& bought);

    /// The store's grant of a completed real-money purchase; false when the product is no offer.
    bool GrantStorePurchase(const std::string& product);
    /// A rewarded video finished under this placement; false when it is no offer's.
    bool RewardedVideoFinished(const std::string& placement);
    /// The payout after a watched video of the offer.
    void OnAdsShow(const std::shared_ptr<Offer>& offer);

    /// The not-enough prompt: the minor currency's own window, or the shop for gold and eggs.
    std::function<void(Currency)> onNotEnough;
    /// A purchase was made (the window plays its sound).
    std::function<void()> onBought;

private:
    void logSpend(const Offer& offer, Currency curr) const;

    OfferChecker& m_offers;
    RewardPanel& m_rewards;
    LocalStore& m_store;
    std::shared_ptr<Offer> m_watching;
    inline static OfferPurchases* s_instance = nullptr;
};
