// The offer engine's lists: filled from the state file, merged with a newer catalogue, and
// written back.
#include "economy/OfferChecker.h"

namespace {

// Returns the shared record itself, not a copy, so a caller that updates the result changes it in
// every list that holds it. Null entries are skipped, and with duplicate names the first one wins.
template <class List>
auto firstNamed(const List& list, const std::string& name) -> typename List::value_type {
    for (const auto& o : list)
        if (o && o->Name == name) return o;
    return nullptr;
}

// A list absent from the state file loads as an empty one.
template <class T> std::vector<T> orEmpty(const std::optional<std::vector<T>>& list) {
    return list ? *list : std::vector<T>{};
}

} // namespace

// Replaces every list with the stored one and only then merges the catalogue, because the merge
// works on the member lists. New offers are added before the update runs. Without a catalogue, or
// when the version check says no, the stored lists stand as loaded.
void OfferChecker::LoadOffers() {
    const CurrentUserOffers stored = CurrentUserOffers::LoadFromPersistentData();
    BuyedOffers = orEmpty(stored.BuyedOffers);
    LookedOffers = orEmpty(stored.LookedOffers);
    ActiveAutoOffers = orEmpty(stored.ActiveAutoOffers);
    CachedAutoOfferLists = orEmpty(stored.CachedAutoOfferLists);
    CachedTimedOffers = orEmpty(stored.CachedTimedOffers);
    CachedSubscriptions = orEmpty(stored.CachedSubscriptions);
    ExpiredOffers = orEmpty(stored.ExpiredOffers);
    CurrentTimedOffers = orEmpty(stored.CurrentTimedOffers);
    CurrentSubscriptions = orEmpty(stored.CurrentSubscriptions);
    // Without network time the first launch stays unset: the first pass that has it stamps it.
    FirstTimeLaunch = stored.FirstLaunch;
    if (FirstTimeLaunch == engine::DateTime{})
        if (const auto now = m_now ? m_now() : std::nullopt) FirstTimeLaunch = *now;
    if (m_catalogue && CurrentUserOffers::CheckVersion(stored, *m_catalogue)) {
        AddNewOffersToCache(stored);
        UpdateOffersInCache();
    }
}

// Adds by name and never removes: cached A and B with a catalogue of B and C give A, B and C.
// Added entries are the catalogue's own records, not copies. The catalogue must be set, which
// LoadOffers checks before calling.
void OfferChecker::AddNewOffersToCache(const CurrentUserOffers& stored) {
    const OffersCollections& c = *m_catalogue;
    for (const auto& o : c.CommonDateOffers)
        if (!firstNamed(CachedTimedOffers, o->Name)) CachedTimedOffers.push_back(o);
    for (const auto& o : c.Subscriptions)
        if (!firstNamed(CachedSubscriptions, o->Name)) CachedSubscriptions.push_back(o);
    const auto storedLists = orEmpty(stored.CachedAutoOfferLists);
    for (const auto& list : c.AutoOfferLists) {
        // Compares with the stored lists rather than the growing member, so lists added by this
        // loop do not count as known.
        const bool known = std::any_of(storedLists.begin(), storedLists.end(),
                                       [&](const auto& l) { return l->Name == list->Name; });
        if (!known) CachedAutoOfferLists.push_back(list);
    }
    for (const auto& cached : CachedAutoOfferLists) {
        const IndividualOffersCollection* shipped = c[cached->Name];
        // A list added just above is the catalogue's own object and has nothing to gain from
        // itself; a list the catalogue no longer has stays as it was.
        if (!shipped || shipped == cached.get()) continue;
        for (const auto& o : shipped->IndividualAutoOffers)
            if (!firstNamed(cached->IndividualAutoOffers, o->Name)) cached->IndividualAutoOffers.push_back(o);
    }
}

void OfferChecker::UpdateOffersInCache() {
    const OffersCollections& c = *m_catalogue;
    std::vector<std::string> done;
    for (const auto& cached : CachedTimedOffers) {
        // Where a name occurs twice in the cache, only its first record is updated.
        if (std::find(done.begin(), done.end(), cached->Name) != done.end()) continue;
        done.push_back(cached->Name);
        if (const auto shipped = firstNamed(c.CommonDateOffers, cached->Name))
            cached->UpdateOfferVersion(*shipped);
    }
    for (const auto& cached : CachedAutoOfferLists) {
        const IndividualOffersCollection* shipped = c[cached->Name];
        if (!shipped) continue;
        // Names are tracked per list, so an offer that appears in two lists is updated in both.
        done.clear();
        for (const auto& o : cached->IndividualAutoOffers) {
            if (std::find(done.begin(), done.end(), o->Name) != done.end()) continue;
            done.push_back(o->Name);
            if (const auto s = firstNamed(shipped->IndividualAutoOffers, o->Name)) o->UpdateOfferVersion(*s);
        }
    }
    // Running offers take their update from the cached records, so the loops above must have
    // refreshed those first.
    for (const auto& current : CurrentTimedOffers)
        if (const auto cached = firstNamed(CachedTimedOffers, current->Name))
            current->UpdateOfferVersion(*cached);
    for (const auto& active : ActiveAutoOffers) {
        for (const auto& list : CachedAutoOfferLists)
            if (const auto cached = firstNamed(list->IndividualAutoOffers, active->Name)) {
                active->UpdateOfferVersion(*cached);
                // The first list holding the name decides: an offer in the first and third lists
                // is updated from the first alone.
                break;
            }
    }
}

// Mirrors LoadOffers field by field; a new list has to be added in both places, or it comes back
// empty after a restart. The lists are copied, but their entries remain the shared records.
void OfferChecker::SaveAllOffers() const {
    CurrentUserOffers r;
    // Stamps the catalogue's version, which the check in LoadOffers receives with the stored state
    // on the next load.
    r.Version = m_catalogue ? m_catalogue->Version : 0;
    r.BuyedOffers = BuyedOffers;
    r.LookedOffers = LookedOffers;
    r.ActiveAutoOffers = ActiveAutoOffers;
    r.ExpiredOffers = ExpiredOffers;
    r.CurrentTimedOffers = CurrentTimedOffers;
    r.CachedAutoOfferLists = CachedAutoOfferLists;
    r.CachedTimedOffers = CachedTimedOffers;
    r.CachedSubscriptions = CachedSubscriptions;
    r.CurrentSubscriptions = CurrentSubscriptions;
    r.FirstLaunch = FirstTimeLaunch;
    // The document is made now, on this thread; the file work runs on the side-file writer.
    CurrentUserOffers::SaveCurrentUserOffers(r);
}
