#pragma once

#include "base/ShopGoods.h"

#include "engine/time/DateTime.h"
#include "engine/xml/XmlTraits.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How the offer window shows an offer's goods.
enum class AwardInterfaceType : int {
    Base = 0,
    Retro_Rays = 1,
    ViewAdsSmall = 2,
    ViewAdsBig = 3,
    NoAds = 4,
    FirstPurchase_01 = 5,
    FirstPurchase_02 = 6,
    FirstPurchase_03 = 7,
    Base_Dino = 8
};

constexpr auto xmlEnumNames(AwardInterfaceType) {
    using E = AwardInterfaceType;
    return std::array<engine::xml::EnumName<E>, 9>{{{E::Base, "Base"},
                                                    {E::Retro_Rays, "Retro_Rays"},
                                                    {E::ViewAdsSmall, "ViewAdsSmall"},
                                                    {E::ViewAdsBig, "ViewAdsBig"},
                                                    {E::NoAds, "NoAds"},
                                                    {E::FirstPurchase_01, "FirstPurchase_01"},
                                                    {E::FirstPurchase_02, "FirstPurchase_02"},
                                                    {E::FirstPurchase_03, "FirstPurchase_03"},
                                                    {E::Base_Dino, "Base_Dino"}}};
}

/// The offer window's layout, picture and text of an offer.
struct InterfaceParams {
    static constexpr std::string_view xmlType = "interface";
    std::string InterfaceVariant; ///< the window layout ("Common", "Ad_Base", ...)
    std::string ImagePath;        ///< the list picture under "icon/offer/"
    std::string OfferText;        ///< text key
    AwardInterfaceType AwardsUi = AwardInterfaceType::Base;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("ui", self.InterfaceVariant);
        f.attribute("icon", self.ImagePath);
        f.attribute("text", self.OfferText);
        f.attribute("awards_ui", self.AwardsUi);
    }
};

/// Watch-video pacing: views per period and a pause after each view or purchase.
struct AdsProperty {
    static constexpr std::string_view xmlType = "ads_property";
    float Period = 0;
    float Delay = 0;
    float DelayMax = 0;
    float Count = 0;
    float CurrentCount = 0;
    engine::DateTime SetTime;
    engine::DateTime ResetTime;
    engine::DateTime DelayStop;
    bool ViewOffer = true; ///< false: the offer leaves once no views are left in the period
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("period", self.Period);
        f.attribute("delay", self.Delay);
        f.attribute("delay_max", self.DelayMax);
        f.attribute("count", self.Count);
        f.attribute("current_count", self.CurrentCount);
        f.attribute("set_time", self.SetTime);
        f.attribute("next_reset", self.ResetTime);
        f.attribute("delay_stop", self.DelayStop);
        f.attribute("view_offer", self.ViewOffer);
    }
};

/// The goods of a pack. Goods with a weight take part in a pick of one of them.
struct RewardCollection {
    static constexpr std::string_view xmlType = "reward_collection";
    std::vector<ShopTemplateActionsItems> Items;
    std::vector<ShopTemplateActionsMoney> Money;
    std::vector<ShopTemplateActionsPet> Pet;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("add_item", self.Items);
        f.flat("add_money", self.Money);
        f.flat("add_pet", self.Pet);
    }
    bool empty() const { return Items.empty() && Money.empty() && Pet.empty(); }
};

/// When an offer may fire and how long it stays.
struct OfferTimeParams {
    static constexpr std::string_view xmlType = "times";
    engine::DateTime ActualStartTime;
    std::optional<float> Duration; ///< 0 or less: without end; none: until EndTime
    float AfterStart = 0;          ///< seconds after the first launch before it may fire
    engine::DateTime StartTime = engine::DateTime::fromParts(2000, 1, 1);
    engine::DateTime EndTime = engine::DateTime::fromParts(3000, 1, 1);
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("actual_start_time", self.ActualStartTime);
        f.attribute("duration", self.Duration);
        f.attribute("after_start", self.AfterStart);
        f.attribute("start_time", self.StartTime);
        f.attribute("end_time", self.EndTime);
    }
};

/// A card pays goods again once per interval after its purchase; a good's int_number is its
/// interval, 0 being paid with the purchase.
struct Card {
    static constexpr std::string_view xmlType = "card";
    float IntervalDuration = 0;
    std::optional<int> Quantity; ///< intervals after purchase; none: until the offer's window ends
    engine::DateTime CardStart;
    std::vector<int> ClaimedIntervals;
    std::vector<ShopTemplateActionsItems> Items;
    std::vector<ShopTemplateActionsMoney> Money;
    std::vector<ShopTemplateActionsPet> Pet;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("interval", self.IntervalDuration);
        f.attribute("quantity", self.Quantity);
        f.attribute("card_start", self.CardStart);
        f.wrapped("claimed_intervals", self.ClaimedIntervals, "int");
        f.flat("add_item", self.Items);
        f.flat("add_money", self.Money);
        f.flat("add_pet", self.Pet);
    }
};

/// The offer this one follows, and the delay after its purchase.
struct ChainParams {
    static constexpr std::string_view xmlType = "chains";
    std::string ChainName;
    float TimeMin = 0;
    float TimeMax = 0;
    engine::DateTime CurrentChainTime;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("chain", self.ChainName);
        f.attribute("time_min", self.TimeMin);
        f.attribute("time_max", self.TimeMax);
        f.attribute("current_chain_time", self.CurrentChainTime);
    }
};

/// A pack the game presents for a while on network time. Offers are matched by name.
class Offer {
public:
    static constexpr std::string_view xmlType = "Offer";
    virtual ~Offer() = default;

    std::optional<::InterfaceParams> InterfaceParams;
    std::string Name;
    bool OneBuy = false;
    bool OneVision = false;
    float Weight = 0;
    float OldCost = 0;
    bool ActiveNow = false;
    ::Currency Currency = ::Currency::GOLD;
    float Cost = 0;
    bool IsNoAds = false;
    std::optional<int> Sort; ///< presentation rank, lower first
    std::optional<::AdsProperty> AdsProperty;
    std::optional<RewardCollection> ValuableRewards;
    std::optional<RewardCollection> SimpleRewards;
    std::optional<OfferTimeParams> TimeParams;
    std::optional<::Card> Card;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("interface", self.InterfaceParams);
        f.attribute("name", self.Name);
        f.attribute("one_buy", self.OneBuy);
        f.attribute("one_vision", self.OneVision);
        f.attribute("weight", self.Weight);
        f.attribute("cost_old", self.OldCost);
        f.attribute("active_now", self.ActiveNow);
        f.attribute("currency", self.Currency);
        f.attribute("cost", self.Cost);
        f.attribute("isnoads", self.IsNoAds);
        f.attribute("sort", self.Sort);
        f.element("period", self.AdsProperty);
        f.element("valuable", self.ValuableRewards);
        f.element("simple", self.SimpleRewards);
        f.element("times", self.TimeParams);
        f.element("card", self.Card);
    }

    /// Its chain, for the kinds that have one.
    virtual ChainParams* Chain() { return nullptr; }
    const ChainParams* Chain() const { return const_cast<Offer*>(this)->Chain(); }
    virtual std::shared_ptr<Offer> Clone() const { return std::make_shared<Offer>(*this); }

    /// Brings a stored copy up to a newer catalogue entry: prices, windows, goods and pacing
    /// follow the catalogue; the name, the flags and the firing state stay the copy's.
    virtual void UpdateOfferVersion(const Offer& catalogue);

    /// The layout name, "" without interface parameters.
    const std::string& Variant() const;
};

/// An offer that may follow another: it fires after that one's purchase, once its delay passed.
template <class Self> class ChainedOffer : public Offer {
public:
    std::optional<::ChainParams> ChainParams;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        Offer::xmlFields(self, f);
        f.element("chains", self.ChainParams);
    }
    using Offer::Chain;
    ::ChainParams* Chain() override { return ChainParams ? &*ChainParams : nullptr; }
    std::shared_ptr<Offer> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    /// Also takes the chain's delays; an existing chain keeps its predecessor and firing time.
    void UpdateOfferVersion(const Offer& catalogue) override {
        if (&catalogue == this) return;
        Offer::UpdateOfferVersion(catalogue);
        const auto* other = dynamic_cast<const ChainedOffer*>(&catalogue);
        if (!other || !other->ChainParams) return;
        if (!ChainParams) {
            ChainParams.emplace();
            ChainParams->ChainName = other->ChainParams->ChainName;
            ChainParams->CurrentChainTime = other->ChainParams->CurrentChainTime;
        }
        ChainParams->TimeMax = other->ChainParams->TimeMax;
        ChainParams->TimeMin = other->ChainParams->TimeMin;
    }
};

/// A dated offer: fires in its window, or after the purchase of the offer it follows.
class TimedOffer final : public ChainedOffer<TimedOffer> {
public:
    static constexpr std::string_view xmlType = "timed";
};

/// A member of an automatic list.
class AutoOffer final : public Offer {
public:
    static constexpr std::string_view xmlType = "auto";
    template <class S, class F> static void xmlFields(S& self, F& f) { Offer::xmlFields(self, f); }
    std::shared_ptr<Offer> Clone() const override { return std::make_shared<AutoOffer>(*this); }
};

/// Fires like a timed offer and, once fired, stays presented.
class Subscription final : public ChainedOffer<Subscription> {
public:
    static constexpr std::string_view xmlType = "subscription";
};

template <> struct engine::xml::Subtypes<Offer> {
    using type = std::tuple<TimedOffer, AutoOffer, Subscription>;
};

/// An automatic list: presents one of its offers at a time, with a random pause between two.
struct IndividualOffersCollection {
    static constexpr std::string_view xmlType = "auto_offer_list";
    std::vector<std::shared_ptr<AutoOffer>> IndividualAutoOffers;
    float DownTimeMax = 0;
    float DownTimeMin = 0;
    engine::DateTime NextStart;
    std::string Name;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("Offer", self.IndividualAutoOffers);
        f.attribute("Down_time_max", self.DownTimeMax);
        f.attribute("Down_time_min", self.DownTimeMin);
        f.attribute("next_start", self.NextStart);
        f.attribute("Name", self.Name);
    }
};

/// The offer catalogue ("data/offer", root "offer_collections").
struct OffersCollections {
    static constexpr std::string_view xmlType = "offer_collections";
    int Version = 0;
    float AfterStart = 0;
    std::vector<std::shared_ptr<IndividualOffersCollection>> AutoOfferLists;
    std::vector<std::shared_ptr<TimedOffer>> CommonDateOffers;
    std::vector<std::shared_ptr<Subscription>> Subscriptions;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("version", self.Version);
        f.attribute("after_start", self.AfterStart);
        f.wrapped("auto_offers", self.AutoOfferLists, "auto_offer_list");
        f.wrapped("common_date_offer", self.CommonDateOffers, "timed");
        f.wrapped("subscriptions", self.Subscriptions, "subscription");
    }

    /// Parses a catalogue document; none (logged) when it does not read.
    static std::shared_ptr<OffersCollections> Parse(std::string_view text);
    /// The shipped catalogue at path; none when missing or unreadable.
    static std::shared_ptr<OffersCollections> LoadFromTextAsset(std::string_view path);
    /// The first automatic list of that name.
    IndividualOffersCollection* operator[](const std::string& name) const;
    /// The shipped catalogue "data/offer", read on first use; none when it does not read.
    static std::shared_ptr<OffersCollections> Shared();
    /// Replaces the shared catalogue (tests); none reads the shipped one again at next use.
    static void SetShared(std::shared_ptr<OffersCollections> catalogue);
};
