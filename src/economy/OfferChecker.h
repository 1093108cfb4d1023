#pragma once

#include "economy/CurrentUserOffers.h"
#include "base/NetworkNow.h"
#include "economy/Offer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The state of a card offer's button.
enum class ClaimButtonState : int { Locked = 0, Claim = 1, Buy = 2 };

/// The offer engine: once a second, on network time, it fires timed offers, picks automatic
/// offers from their lists, fires subscriptions, removes what ended, refills the watch-video
/// pacing and orders what the offer window presents. Without a settled network time a pass does
/// nothing and stamps nothing. Its lists share the offer records: an offer that fires is the
/// cached record itself, so its run-time fields change in every list at once.
class OfferChecker {
public:
    /// A uniform draw from [lo, hi], both ends included.
    using Uniform = std::function<float(float lo, float hi)>;
    /// What the stock rules read of the player.
    struct Player {
        std::function<int(const std::string& item)> itemCount;
        std::function<bool(const std::string& creature)> ownsCreature;
    };

    OfferChecker(std::shared_ptr<OffersCollections> catalogue, NetworkNow now, Uniform uniform,
                 Player player);

    static OfferChecker* Instance() { return s_instance; }
    static void SetInstance(OfferChecker* checker) { s_instance = checker; }

    /// Loads the lists from the state file (merging a newer catalogue) and makes one pass.
    void Init();
    /// One engine pass.
    void CheckOffers();

    // Firing rules and conditions.
    bool TimedOfferFire(const TimedOffer& offer, engine::DateTime now) const;
    bool AutoOfferConditionsCheck(const AutoOffer& offer, engine::DateTime now) const;
    bool SubscriptionFire(const Subscription& offer, engine::DateTime now) const;
    void AutoOfferFire(IndividualOffersCollection& list, engine::DateTime now);
    bool StartEndTimesCheck(const Offer& offer, engine::DateTime t) const;
    bool InstockCheck(const Offer& offer) const;
    bool DurationCheck(Offer& offer, engine::DateTime now);
    engine::DateTime StartTime(const Offer& offer) const;
    engine::DateTime EndTime(const Offer& offer, engine::DateTime t) const;
    /// Seconds since the offer's presentation began.
    double AfterStartTime(const Offer& offer, engine::DateTime t) const;
    /// Seconds until it ends; also the window's countdown.
    double LeftDuration(const Offer& offer, engine::DateTime t) const;
    void ResetAutoOfferList(const Offer& offer);
    void CheckChain(engine::DateTime now, const Offer& bought);

    // Watch-video pacing.
    void SetAds(Offer& offer, engine::DateTime now);
    /// After every view or purchase: the pause starts and one view is used up.
    void AdsPropertyDelayCountSets(Offer& offer);
    /// Whether the selected offer's video button is on hold.
    bool CheckDelayDuration() const;
    /// Seconds until the selected offer's video button is usable again.
    double GetRewardedVideoSpan() const;

    std::shared_ptr<Offer> GetOffer(const std::string& name) const;

    // The window's selection.
    int OfferIndex() const { return m_offerIndex; }
    /// Selects the presented offer at x; an index outside the presented list is ignored.
    void SetOfferIndex(int x);
    const std::shared_ptr<Offer>& SelectedOffer() const { return m_selected; }
    /// The presented offer at the index, none outside the list.
    std::shared_ptr<Offer> PresentedAt(int index) const;
    const std::vector<std::shared_ptr<Offer>>& PresentedOffers() const { return m_presented; }
    /// Index of the first presented offer of that name; 0 when none.
    int GetOfferIndex(const std::string& name) const;
    /// True while a timed or automatic offer is presented (subscriptions do not count).
    bool HasOffers() const { return m_hasOffers; }
    /// True while a presented offer was never looked at.
    bool NotLookedOffers() const { return m_notLookedOffers; }
    /// Records that the player looked at the offer (each name once).
    void AddLooked(const Offer& offer);
    bool Looked(const std::string& name) const;
    bool Bought(const std::string& name) const;

    // Goods, cards and purchase bookkeeping.
    /// The goods a purchase or a watched video of the offer pays; for a card this records the
    /// interval paid.
    Goods GetGoodsCollections(Offer& offer);
    /// Whether the offer's simple set holds a good.
    static bool CheckBuySimple(const Offer& offer);
    /// All goods without a weight, and one of the weighted ones picked by weight.
    Goods RandomReward(const RewardCollection& pack) const;
    /// The goods of a card interval: the highest interval from number down to 1 that has any
    /// (interval 0 alone for 0).
    static Goods CheckCard(const Offer& offer, int number);
    static void ClaimCard(Offer& offer, int number);
    engine::DateTime CardStartTime(const Offer& offer) const;
    /// The card interval the offer is in now (1 at or before its start).
    int GetInterval(const Offer& offer) const;
    /// The selected offer's interval while it is bought, else 0.
    void CheckCardInterval();
    int CardIntervalNum() const { return m_cardIntervalNum; }
    /// Seconds until the selected card offer's current interval ends.
    double EndInterval(const Offer& offer, engine::DateTime t);
    ClaimButtonState ClaimButtonStateCheck();
    /// After a purchase: the list's pause restarts, the offer counts as bought (starting its
    /// chains), a card restarts, and the state is saved.
    void CheckBuyOffer(const std::shared_ptr<Offer>& bought);

    // The state file.
    void LoadOffers();
    void SaveAllOffers() const;
    void AddNewOffersToCache(const CurrentUserOffers& stored);
    void UpdateOffersInCache();

    /// The network time now, or that of the latest pass without one.
    engine::DateTime Now() const;
    bool HasNetworkTime() const { return m_now && m_now().has_value(); }
    const OffersCollections* Catalogue() const { return m_catalogue.get(); }

    /// Called after every pass and selection (the window refreshes).
    std::function<void()> onChanged;
    /// Called when the selection moves to a valid index (the list scrolls, a click sounds).
    std::function<void(int)> onSelected;

    engine::DateTime FirstTimeLaunch;
    std::vector<std::shared_ptr<TimedOffer>> CurrentTimedOffers;
    std::vector<std::shared_ptr<Subscription>> CurrentSubscriptions;
    std::vector<std::shared_ptr<TimedOffer>> CachedTimedOffers;
    std::vector<std::shared_ptr<Subscription>> CachedSubscriptions;
    std::vector<std::shared_ptr<Offer>> BuyedOffers;
    std::vector<std::shared_ptr<Offer>> LookedOffers;
    std::vector<std::shared_ptr<AutoOffer>> ActiveAutoOffers;
    std::vector<std::shared_ptr<IndividualOffersCollection>> CachedAutoOfferLists;
    std::vector<std::shared_ptr<Offer>> ExpiredOffers;

private:
    template <class T> void CheckRemoveOffers(std::vector<std::shared_ptr<T>>& list, engine::DateTime now);
    float pause(const IndividualOffersCollection& list) const;
    void select(int x);

    std::shared_ptr<OffersCollections> m_catalogue;
    NetworkNow m_now;
    Uniform m_uniform;
    Player m_player;
    engine::DateTime m_lastPass;
    bool m_hasOffers = false;
    bool m_notLookedOffers = false;
    bool m_inPass = false;
    int m_offerIndex = 0;
    int m_cardIntervalNum = 0;
    std::shared_ptr<Offer> m_selected;
    std::vector<std::shared_ptr<Offer>> m_presented;
    inline static OfferChecker* s_instance = nullptr;
};
