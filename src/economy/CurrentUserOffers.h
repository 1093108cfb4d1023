#pragma once

#include "economy/Offer.h"

#include "engine/files/BackedUpFile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

/// The player's offer state, one per device and shared by the slots: what was bought and looked
/// at, what is presented, every known offer with its run-time fields, and the first launch. It
/// lives in "data/currentOffers.xml" with the backup "data/currentOffersOld.xml".
struct CurrentUserOffers {
    static constexpr std::string_view xmlType = "current_user_offers";
    /// The largest state file read; a bigger one is treated as damaged.
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;

    int Version = 0; ///< the catalogue version the state was last saved with
    engine::DateTime FirstLaunch;
    std::optional<std::vector<std::shared_ptr<Offer>>> BuyedOffers;
    std::optional<std::vector<std::shared_ptr<Offer>>> LookedOffers;
    std::optional<std::vector<std::shared_ptr<AutoOffer>>> ActiveAutoOffers;
    std::optional<std::vector<std::shared_ptr<TimedOffer>>> CurrentTimedOffers;
    std::optional<std::vector<std::shared_ptr<Subscription>>> CurrentSubscriptions;
    std::optional<std::vector<std::shared_ptr<TimedOffer>>> CachedTimedOffers;
    std::optional<std::vector<std::shared_ptr<IndividualOffersCollection>>> CachedAutoOfferLists;
    std::optional<std::vector<std::shared_ptr<Subscription>>> CachedSubscriptions;
    std::optional<std::vector<std::shared_ptr<Offer>>> ExpiredOffers;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("version", self.Version);
        f.element("first_launch", self.FirstLaunch);
        f.wrapped("buyed_offers", self.BuyedOffers, "Offer");
        f.wrapped("looked_offers", self.LookedOffers, "Offer");
        f.wrapped("active_auto_offers", self.ActiveAutoOffers, "auto");
        f.wrapped("current_offers", self.CurrentTimedOffers, "timed");
        f.wrapped("current_subscriptions", self.CurrentSubscriptions, "subscription");
        f.wrapped("cached_timed_offers", self.CachedTimedOffers, "timed");
        f.wrapped("auto_offers", self.CachedAutoOfferLists, "auto_offer_list");
        f.wrapped("cached_subscriptions", self.CachedSubscriptions, "subscription");
        f.wrapped("expired_offers", self.ExpiredOffers, "Offer");
    }

    /// The side file's paths.
    static engine::BackupPaths Paths();
    /// The current file, else the backup; when neither reads back, a fresh record is written and
    /// returned. Every list but the expired one is present afterwards, and no list holds a nil.
    static CurrentUserOffers LoadFromPersistentData();
    /// Writes the record on the side-file writer thread, through its temp file and backup.
    static void SaveCurrentUserOffers(const CurrentUserOffers& record);
    static void DeleteCurrentOffers();
    /// Whether the stored state is older than the catalogue.
    static bool CheckVersion(const CurrentUserOffers& stored, const OffersCollections& catalogue) {
        return stored.Version < catalogue.Version;
    }
    /// The first offer of that name among the cached timed offers, subscriptions and lists.
    std::shared_ptr<Offer> GetOffer(std::string_view name) const;
    /// The record a new player starts with: version 0, no first launch, empty lists.
    static CurrentUserOffers NewTestCollections();
};
