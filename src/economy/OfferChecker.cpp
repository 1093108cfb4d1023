/*
 * Decides which offers are on show, for how long, and which one is selected. CheckOffers is the
 * central pass: it fires offers from the cached lists into the current ones, drops those that
 * ended, refills video views, then builds the sorted list that the index methods read. Cached and
 * current lists share the same objects, so a start time or view count written through one is seen
 * through the other. Time comes from the network clock, and without a reading a pass changes
 * nothing. Init must run first, as it loads the offers.
 */
#include "economy/OfferChecker.h"

#include "items/Balance.h"

#include <algorithm>

namespace {

// An offer without time parameters gets the defaults: no Duration and a window from 2000 to 3000.
const OfferTimeParams& times(const Offer& offer) {
    static const OfferTimeParams none;
    return offer.TimeParams ? *offer.TimeParams : none;
}

// Compares names rather than pointers because a list may hold clones, as LookedOffers does; null
// entries are skipped.
template <class List> bool hasName(const List& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o && o->Name == name; });
}

const engine::DateTime kNoEnd = engine::DateTime::fromParts(3000, 1, 1);

} // namespace

// The clock and the player callbacks may be empty, but uniform is called unchecked and must be
// set.
OfferChecker::OfferChecker(std::shared_ptr<OffersCollections> catalogue, NetworkNow now, Uniform uniform,
                           Player player)
    : m_catalogue(std::move(catalogue)), m_now(std::move(now)), m_uniform(std::move(uniform)),
      m_player(std::move(player)) {}

void OfferChecker::Init() {
    LoadOffers();
    // Drops offers of an earlier load, which would otherwise stay presented if the pass below has
    // no network time.
    m_presented.clear();
    CheckOffers();
}

// Without a reading, time stands still at the last pass instead of following the device clock.
engine::DateTime OfferChecker::Now() const {
    const auto now = m_now ? m_now() : std::nullopt;
    return now ? *now : m_lastPass;
}

bool OfferChecker::Bought(const std::string& name) const {
    return hasName(BuyedOffers, name);
}

bool OfferChecker::Looked(const std::string& name) const {
    return hasName(LookedOffers, name);
}

void OfferChecker::AddLooked(const Offer& offer) {
    // A clone is stored, so later changes to the live offer do not reach the looked list.
    if (!Looked(offer.Name)) LookedOffers.push_back(offer.Clone());
}

void OfferChecker::CheckOffers() {
    const auto reading = m_now ? m_now() : std::nullopt;
    if (!reading) return;
    const engine::DateTime now = *reading;
    m_lastPass = now;
    // A first launch without network time is stamped by the first pass that has it.
    if (FirstTimeLaunch == engine::DateTime{}) FirstTimeLaunch = now;
    // Keeps select from starting a nested pass when the selection changes below.
    m_inPass = true;

    const auto fire = [&](const auto& cached, auto& current, auto fires) {
        for (const auto& offer : cached) {
            if (!(this->*fires)(*offer, now)) continue;
            if (!offer->TimeParams) offer->TimeParams.emplace();
            offer->TimeParams->ActualStartTime = now;
            offer->ActiveNow = true;
            current.push_back(offer);
        }
    };
    // Firing comes before removal, so whatever fires here still has to pass the removal checks
    // before it is presented.
    fire(CachedTimedOffers, CurrentTimedOffers, &OfferChecker::TimedOfferFire);
    for (const auto& list : CachedAutoOfferLists)
        AutoOfferFire(*list, now);
    // Subscriptions skip CheckRemoveOffers, which is why they stay once fired; they do not count
    // towards m_hasOffers either.
    fire(CachedSubscriptions, CurrentSubscriptions, &OfferChecker::SubscriptionFire);
    CheckRemoveOffers(CurrentTimedOffers, now);
    CheckRemoveOffers(ActiveAutoOffers, now);
    m_hasOffers = !ActiveAutoOffers.empty() || !CurrentTimedOffers.empty();

    m_notLookedOffers = false;
    auto notLooked = [&](const auto& list) {
        for (const auto& o : list)
            if (!Looked(o->Name)) m_notLookedOffers = true;
    };
    notLooked(CurrentTimedOffers);
    notLooked(ActiveAutoOffers);
    notLooked(CurrentSubscriptions);

    for (const auto& o : ActiveAutoOffers)
        SetAds(*o, now);
    for (const auto& o : CurrentTimedOffers)
        SetAds(*o, now);

    std::vector<std::shared_ptr<Offer>> presented;
    auto add = [&](const auto& list) {
        for (const auto& o : list)
            if (std::find(presented.begin(), presented.end(), o) == presented.end()) presented.push_back(o);
    };
    add(ActiveAutoOffers);
    add(CurrentTimedOffers);
    add(CurrentSubscriptions);
    // Ranked offers come first, lowest Sort leading, and ties keep the order automatic, timed,
    // subscription. An unranked automatic offer, a timed one with 2 and a subscription with 1 end
    // up as subscription, timed, automatic.
    std::stable_sort(presented.begin(), presented.end(), [](const auto& a, const auto& b) {
        if (a->Sort && b->Sort) return *a->Sort < *b->Sort;
        return a->Sort.has_value() && !b->Sort.has_value();
    });
    m_presented = std::move(presented);

    // A selected offer that is still presented, by name, is kept. Otherwise the first one is taken
    // and read back through m_offerIndex, because onSelected runs inside SetOfferIndex and could
    // move the index.
    if (m_presented.empty()) {
        m_hasOffers = false;
    } else if (!m_selected || !hasName(m_presented, m_selected->Name)) {
        SetOfferIndex(0);
        if (auto o = PresentedAt(m_offerIndex))
            m_selected = o;
        else
            m_offerIndex = 0, m_selected = m_presented.front();
    }
    // Cleared before onChanged, so a selection made by the handler gets its own pass. The handler
    // must not start a pass each time it runs, or the two would call each other without end.
    m_inPass = false;
    if (onChanged) onChanged();
}

// All bounds are inclusive, and AfterStart counts seconds from the first launch.
bool OfferChecker::StartEndTimesCheck(const Offer& offer, engine::DateTime t) const {
    const auto& p = times(offer);
    return t >= FirstTimeLaunch.addSeconds(p.AfterStart) && t >= p.StartTime && p.EndTime >= t;
}

// An offer is in stock if no good has a limit or at least one limited good has room. With an item
// at 5 of 5 and gold at 80 of 100 it still passes; at 100 gold it fails. Limits on other
// currencies are ignored.
bool OfferChecker::InstockCheck(const Offer& offer) const {
    if (!offer.ValuableRewards) return true;
    const RewardCollection& goods = *offer.ValuableRewards;
    bool limited = false;
    for (const auto& g : goods.Items) {
        if (!g.InStock) continue;
        limited = true;
        const int held = m_player.itemCount ? m_player.itemCount(g.name) : 0;
        if (held < *g.InStock) return true;
    }
    for (const auto& g : goods.Money) {
        if (!g.InStock) continue;
        if (g.name == "GOLD") {
            limited = true;
            if (Balance::golds() < float(*g.InStock)) return true;
        } else if (g.name == "CRYSTAL_EGG") {
            limited = true;
            if (Balance::crystalEgg() < float(*g.InStock)) return true;
        }
    }
    for (const auto& g : goods.Pet) {
        if (!g.InStock) continue;
        limited = true;
        const bool owned = m_player.ownsCreature && m_player.ownsCreature(g.name);
        // Creatures are owned or not, so a limit above 1 acts like 1.
        if (!owned && *g.InStock > 0) return true;
    }
    return !limited;
}

bool OfferChecker::TimedOfferFire(const TimedOffer& offer, engine::DateTime now) const {
    if (hasName(CurrentTimedOffers, offer.Name)) return false;
    if (offer.OneBuy && Bought(offer.Name)) return false;
    if (offer.IsNoAds && Balance::noAds()) return false;
    if (offer.OneVision && hasName(ExpiredOffers, offer.Name)) return false;
    if (!InstockCheck(offer)) return false;
    // A chained offer ignores its own window: the purchase of its predecessor and the wait set by
    // CheckChain decide alone.
    if (const ChainParams* c = offer.Chain(); c && !c->ChainName.empty())
        return Bought(c->ChainName) && now > c->CurrentChainTime;
    return StartEndTimesCheck(offer, now);
}

// Unlike timed offers, a subscription is not held back by OneBuy or OneVision.
bool OfferChecker::SubscriptionFire(const Subscription& offer, engine::DateTime now) const {
    if (hasName(CurrentSubscriptions, offer.Name)) return false;
    if (offer.IsNoAds && Balance::noAds()) return false;
    if (!InstockCheck(offer)) return false;
    if (const ChainParams* c = offer.Chain(); c && !c->ChainName.empty())
        return Bought(c->ChainName) && now > c->CurrentChainTime;
    return StartEndTimesCheck(offer, now);
}

bool OfferChecker::AutoOfferConditionsCheck(const AutoOffer& offer, engine::DateTime now) const {
    if (Balance::noAds() && offer.IsNoAds) return false;
    if (offer.OneBuy && Bought(offer.Name)) return false;
    if (offer.OneVision && hasName(ExpiredOffers, offer.Name)) return false;
    if (hasName(ActiveAutoOffers, offer.Name)) return false;
    if (!InstockCheck(offer)) return false;
    const float afterStart = m_catalogue ? m_catalogue->AfterStart : 0.f;
    // Once the catalogue's AfterStart has passed, the offer's own window is no longer asked.
    if (now >= FirstTimeLaunch.addSeconds(afterStart)) return true;
    return StartEndTimesCheck(offer, now);
}

float OfferChecker::pause(const IndividualOffersCollection& list) const {
    return list.DownTimeMax > 0 ? m_uniform(list.DownTimeMin, list.DownTimeMax) : list.DownTimeMin;
}

void OfferChecker::AutoOfferFire(IndividualOffersCollection& list, engine::DateTime now) {
    if (now < list.NextStart) return;
    std::vector<std::pair<AutoOffer*, float>> candidates;
    float total = 0;
    // Candidates are gathered while the old offer is still active, so it cannot follow itself
    // directly. If it was the sole choice, this pass picks nothing, and since NextStart has not
    // moved, the next pass can take it again.
    for (const auto& o : list.IndividualAutoOffers) {
        if (!AutoOfferConditionsCheck(*o, now)) continue;
        total += o->Weight;
        candidates.emplace_back(o.get(), total);
    }
    for (const auto& o : list.IndividualAutoOffers) {
        if (!hasName(ActiveAutoOffers, o->Name)) continue;
        o->ActiveNow = false;
        std::erase(ActiveAutoOffers, o);
        break;
    }
    const float r = m_uniform(0, total);
    if (candidates.empty()) return;
    AutoOffer* picked = candidates.back().first;
    // Weighted pick over running sums: weights 1 and 3 give sums 1 and 4, so a draw of 2.5 takes
    // the second offer. The last candidate is the fallback if rounding leaves every sum below the
    // draw.
    for (const auto& [offer, sum] : candidates)
        if (sum >= r) {
            picked = offer;
            break;
        }
    picked->ActiveNow = true;
    if (!picked->TimeParams) picked->TimeParams.emplace();
    OfferTimeParams& p = *picked->TimeParams;
    p.ActualStartTime = now;
    const float wait = pause(list);
    // A Duration of 3600 and a pause of 600 put the next start 4200 seconds from now.
    // ResetAutoOfferList overwrites this when the offer is removed or bought.
    list.NextStart = p.Duration ? p.ActualStartTime.addSeconds(double(*p.Duration) + wait) : p.EndTime;
    for (const auto& o : list.IndividualAutoOffers)
        if (o.get() == picked) ActiveAutoOffers.push_back(o);
}

engine::DateTime OfferChecker::StartTime(const Offer& offer) const {
    const auto& p = times(offer);
    return p.Duration ? p.ActualStartTime : p.StartTime;
}

engine::DateTime OfferChecker::EndTime(const Offer& offer, engine::DateTime) const {
    const auto& p = times(offer);
    engine::DateTime end;
    if (!p.Duration)
        end = p.EndTime;
    else if (*p.Duration <= 0)
        end = kNoEnd;
    else
        end = p.ActualStartTime.addSeconds(*p.Duration);
    // A bought card can outlast its offer: 7 intervals of 86400 seconds keep it for seven days
    // after CardStart, even if the offer itself ends sooner.
    engine::DateTime cardEnd;
    if (offer.Card && Bought(offer.Name))
        cardEnd = offer.Card->Quantity ? offer.Card->CardStart.addSeconds(
                                             double(offer.Card->IntervalDuration) * *offer.Card->Quantity)
                                       : p.EndTime;
    return std::max(end, cardEnd);
}

double OfferChecker::AfterStartTime(const Offer& offer, engine::DateTime t) const {
    return t.secondsSince(StartTime(offer));
}

double OfferChecker::LeftDuration(const Offer& offer, engine::DateTime t) const {
    return EndTime(offer, t).secondsSince(t);
}

// Not a pure check: when time is up, an offer with a video count also loses one view and starts
// its delay.
bool OfferChecker::DurationCheck(Offer& offer, engine::DateTime now) {
    if (AfterStartTime(offer, now) >= 0 && LeftDuration(offer, now) > 0) return true;
    if (offer.AdsProperty && offer.AdsProperty->Count > 0) AdsPropertyDelayCountSets(offer);
    return false;
}

template <class T>
void OfferChecker::CheckRemoveOffers(std::vector<std::shared_ptr<T>>& list, engine::DateTime now) {
    const auto pass = [&](auto&& remove) {
        // Walks backwards, so an erase shifts just the entries already visited.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (i >= list.size() || !remove(*list[i])) continue;
            const std::shared_ptr<T> offer = list[i];
            ResetAutoOfferList(*offer);
            offer->ActiveNow = false;
            list.erase(list.begin() + std::ptrdiff_t(i));
        }
    };
    pass([&](T& o) { return !DurationCheck(o, now); });
    pass([](T& o) {
        return o.AdsProperty && !o.AdsProperty->ViewOffer && o.AdsProperty->Count > 0 &&
               o.AdsProperty->CurrentCount < 1;
    });
    // A sold-out offer leaves, but one with video pacing stays on show and has its delay restarted
    // instead.
    pass([&](T& o) {
        if (InstockCheck(o)) return false;
        if (!o.AdsProperty) return true;
        AdsPropertyDelayCountSets(o);
        return false;
    });
    if (Balance::noAds()) pass([](T& o) { return o.IsNoAds; });
    // A bought card stays, as it still has intervals to pay.
    pass([&](T& o) { return o.OneBuy && Bought(o.Name) && !o.Card; });
}

void OfferChecker::ResetAutoOfferList(const Offer& offer) {
    if (!dynamic_cast<const AutoOffer*>(&offer)) return;
    for (const auto& list : CachedAutoOfferLists) {
        if (!hasName(list->IndividualAutoOffers, offer.Name)) continue;
        // The pause counts from the moment the offer leaves, whatever start was planned when it
        // fired.
        list->NextStart = Now().addSeconds(pause(*list));
        return;
    }
}

void OfferChecker::CheckChain(engine::DateTime now, const Offer& bought) {
    for (const auto& offer : CachedTimedOffers) {
        ChainParams* c = offer->Chain();
        if (!c || c->ChainName != bought.Name) continue;
        // A TimeMax of 0 means a fixed wait of TimeMin seconds; otherwise the wait is drawn
        // between the two.
        const float wait = c->TimeMax == 0 ? c->TimeMin : m_uniform(c->TimeMin, c->TimeMax);
        c->CurrentChainTime = now.addSeconds(wait);
    }
}

void OfferChecker::SetAds(Offer& offer, engine::DateTime now) {
    if (!offer.AdsProperty) return;
    AdsProperty& a = *offer.AdsProperty;
    // A Period of 0 or less never refills. The next reset is counted from this pass, so periods
    // missed while the game was closed do not add up.
    if (a.Period <= 0 || !(now > a.ResetTime)) return;
    a.SetTime = now;
    a.ResetTime = now.addSeconds(a.Period);
    a.CurrentCount = a.Count;
}

void OfferChecker::AdsPropertyDelayCountSets(Offer& offer) {
    if (!offer.AdsProperty) return;
    AdsProperty& a = *offer.AdsProperty;
    const float wait = a.DelayMax > 0 ? m_uniform(a.Delay, a.DelayMax) : a.Delay;
    a.DelayStop = Now().addSeconds(wait);
    // The count stops at 0, while the delay restarts even with no views left.
    if (a.CurrentCount > 0) a.CurrentCount -= 1;
}

// True means the player has to wait. A delay with less than one second to go already counts as
// over.
bool OfferChecker::CheckDelayDuration() const {
    if (!m_selected || !m_selected->AdsProperty || m_selected->AdsProperty->Count <= 0) return false;
    const AdsProperty& a = *m_selected->AdsProperty;
    if (a.CurrentCount < 1) return true;
    return a.DelayStop >= Now().addSeconds(1);
}

// With no views left this is the time to the refill, otherwise to the end of the delay; it turns
// negative once that moment has passed.
double OfferChecker::GetRewardedVideoSpan() const {
    if (!m_selected || !m_selected->AdsProperty) return 0;
    const AdsProperty& a = *m_selected->AdsProperty;
    return (a.CurrentCount < 1 ? a.ResetTime : a.DelayStop).secondsSince(Now());
}

// Searches the cached lists, so it also finds offers that are not on show.
std::shared_ptr<Offer> OfferChecker::GetOffer(const std::string& name) const {
    for (const auto& o : CachedTimedOffers)
        if (o->Name == name) return o;
    for (const auto& o : CachedSubscriptions)
        if (o->Name == name) return o;
    for (const auto& list : CachedAutoOfferLists)
        for (const auto& o : list->IndividualAutoOffers)
            if (o->Name == name) return o;
    return nullptr;
}

std::shared_ptr<Offer> OfferChecker::PresentedAt(int index) const {
    if (index < 0 || index >= int(m_presented.size())) return nullptr;
    return m_presented[std::size_t(index)];
}

int OfferChecker::GetOfferIndex(const std::string& name) const {
    for (std::size_t i = 0; i < m_presented.size(); ++i)
        if (m_presented[i]->Name == name) return int(i);
    // An unknown name gives 0, the same as the first offer, so callers cannot tell the two apart.
    return 0;
}

void OfferChecker::SetOfferIndex(int x) {
    if (x < 0 || x >= int(m_presented.size())) return;
    // The offer is compared as well as the index, because a pass can put a different offer at the
    // same place.
    if (x == m_offerIndex && m_selected == m_presented[std::size_t(x)]) return;
    m_offerIndex = x;
    select(x);
}

// Expects a valid index, which SetOfferIndex has checked. The pass runs before onSelected, so the
// handler sees refreshed lists.
void OfferChecker::select(int x) {
    m_selected = m_presented[std::size_t(x)];
    if (!m_inPass) CheckOffers();
    if (onSelected) onSelected(x);
}
