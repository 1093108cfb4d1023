/*
 * Loads, repairs and stores the player's offer state. Loading tries the current file and then the
 * backup through one parsing callback, and falls back to a fresh record that is saved at once.
 * Whatever the source, the record then passes through clean, which creates absent lists, drops
 * null entries and replaces numbers that are not finite. GetOffer later searches the cached lists
 * of such a record.
 */
#include "economy/CurrentUserOffers.h"

#include "base/LoadSaveHelper.h"

#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kRoot = "current_user_offers";
constexpr std::string_view kName = "data/currentOffers";

template <class T> void dropNils(std::vector<std::shared_ptr<T>>& list) {
    std::erase(list, nullptr);
}

float finite(float v) {
    // Both infinities and not-a-number become 0; a finite value passes unchanged, negative ones
    // included.
    return std::isfinite(v) ? v : 0.f;
}

// A number that does not parse is refused by the reader; one that parses to something no rule
// can use (infinite, not a number) is taken as 0 so that no interval or pause runs forever.
void sanitise(Offer& o) {
    o.Weight = finite(o.Weight);
    o.Cost = finite(o.Cost);
    o.OldCost = finite(o.OldCost);
    if (o.AdsProperty) {
        auto& a = *o.AdsProperty;
        for (float* v : {&a.Period, &a.Delay, &a.DelayMax, &a.Count, &a.CurrentCount})
            *v = finite(*v);
    }
    if (o.TimeParams) {
        o.TimeParams->AfterStart = finite(o.TimeParams->AfterStart);
        // An absent duration stays absent; only a stored value is replaced.
        if (o.TimeParams->Duration) o.TimeParams->Duration = finite(*o.TimeParams->Duration);
    }
    if (o.Card) o.Card->IntervalDuration = finite(o.Card->IntervalDuration);
    if (ChainParams* c = o.Chain()) c->TimeMin = finite(c->TimeMin), c->TimeMax = finite(c->TimeMax);
}

// With fill set, an absent list becomes an empty one; without it, absence is kept.
template <class T> void clean(std::optional<std::vector<std::shared_ptr<T>>>& list, bool fill) {
    if (!list) {
        if (fill) list.emplace();
        return;
    }
    // Null entries must go first, since the loop below dereferences every entry.
    dropNils(*list);
    for (auto& o : *list)
        sanitise(*o);
}

void clean(CurrentUserOffers& r) {
    clean(r.BuyedOffers, true);
    clean(r.LookedOffers, true);
    clean(r.ActiveAutoOffers, true);
    clean(r.CurrentTimedOffers, true);
    clean(r.CurrentSubscriptions, true);
    clean(r.CachedTimedOffers, true);
    clean(r.CachedSubscriptions, true);
    // The expired list alone may stay absent, so its users have to check for it.
    clean(r.ExpiredOffers, false);
    if (!r.CachedAutoOfferLists) r.CachedAutoOfferLists.emplace();
    // Null collections are dropped before the loop reaches into them, and each collection's own
    // null offers before they are sanitised.
    dropNils(*r.CachedAutoOfferLists);
    for (auto& list : *r.CachedAutoOfferLists) {
        dropNils(list->IndividualAutoOffers);
        list->DownTimeMin = finite(list->DownTimeMin);
        list->DownTimeMax = finite(list->DownTimeMax);
        for (auto& o : list->IndividualAutoOffers)
            sanitise(*o);
    }
}

} // namespace

engine::BackupPaths CurrentUserOffers::Paths() {
    return Verdane::LoadSaveHelper::pathsFor(kName);
}

CurrentUserOffers CurrentUserOffers::NewTestCollections() {
    CurrentUserOffers r;
    r.BuyedOffers.emplace();
    r.LookedOffers.emplace();
    r.ActiveAutoOffers.emplace();
    r.ExpiredOffers.emplace();
    return r;
}

CurrentUserOffers CurrentUserOffers::LoadFromPersistentData() {
    std::optional<CurrentUserOffers> parsed;
    // Accepts or refuses one copy of the file. Returning false after a failed parse lets the read
    // go on to the backup; a copy that parses is left in parsed.
    auto keep = [&](std::string_view text) {
        auto r = engine::xml::read<CurrentUserOffers>(text, kRoot, "data/currentOffers.xml", kMaxBytes);
        if (!r) {
            engine::Log::warning("offer state: {}", r.error().describe());
            return false;
        }
        parsed = std::move(r.value());
        return true;
    };
    const auto found = engine::readWithBackup(Paths(), keep, kMaxBytes);
    if (found.source == engine::BackedUpRead::Source::None || !parsed) {
        // Neither copy reads: the offer state starts over and nothing else is touched.
        parsed = NewTestCollections();
        // Written before the cleaning below, so the file gets the four lists the fresh record
        // starts with, while the returned record also has the remaining ones.
        SaveCurrentUserOffers(*parsed);
    }
    clean(*parsed);
    return std::move(*parsed);
}

void CurrentUserOffers::SaveCurrentUserOffers(const CurrentUserOffers& record) {
    Verdane::LoadSaveHelper::SaveWithBackup(kRoot, record, kName);
}

void CurrentUserOffers::DeleteCurrentOffers() {
    const auto p = Paths();
    // With an error code the removal does not throw, so a missing or locked file does not keep the
    // other from being tried.
    std::error_code ec;
    std::filesystem::remove(p.current, ec);
    std::filesystem::remove(p.backup, ec);
}

// The absence and null checks matter for a record that did not come through loading:
// NewTestCollections leaves the cached lists unset. The result shares ownership with the record,
// so a change made through it changes the stored offer.
std::shared_ptr<Offer> CurrentUserOffers::GetOffer(std::string_view name) const {
    if (CachedTimedOffers)
        for (const auto& o : *CachedTimedOffers)
            if (o && o->Name == name) return o;
    if (CachedSubscriptions)
        for (const auto& o : *CachedSubscriptions)
            if (o && o->Name == name) return o;
    if (CachedAutoOfferLists)
        for (const auto& list : *CachedAutoOfferLists)
            if (list)
                for (const auto& o : list->IndividualAutoOffers)
                    if (o && o->Name == name) return o;
    return nullptr;
}
