/*
 * Keeps the current slot's log records grouped by exact class and what-name, so that sums and
 * lookups need no walk over the log. Refresh has to run before the lookups: it adds the records
 * that came since the last call, or clears everything and reads the log anew. The maps hold bare
 * pointers to the log's records and own nothing. The three free functions find a record's
 * descriptors by trying each class that has one.
 */
#include "quests/ActionIndex.h"

#include "quests/AtomicActionChecker.h"

#include "base/CurrentSlot.h"

#include <algorithm>

namespace Verdane::Incendent {

namespace {
const ActionIndex::Records g_empty;

} // namespace

// A class not tried here yields null; add then files its records by kind only, and they take part
// in no name lookup or sum.
const ActionEntityWhat* WhatOf(const AtomicAction& r) {
    if (auto* k = dynamic_cast<const AtomicGet*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicUse*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicSpend*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicDestruction*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicImplement*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicButton*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicAccustom*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicCallPet*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicResurrect*>(&r)) return k->What.get();
    if (auto* k = dynamic_cast<const AtomicDrop*>(&r)) return k->What.get();
    return nullptr;
}

const ActionEntityWhereFrom* FromOf(const AtomicAction& r) {
    if (auto* k = dynamic_cast<const AtomicGet*>(&r)) return k->From.get();
    if (auto* k = dynamic_cast<const AtomicUse*>(&r)) return k->From.get();
    if (auto* k = dynamic_cast<const AtomicSpend*>(&r)) return k->From.get();
    return nullptr;
}

const ActionEntityWhereWith* WithOf(const AtomicAction& r) {
    if (auto* k = dynamic_cast<const AtomicGet*>(&r)) return k->With.get();
    if (auto* k = dynamic_cast<const AtomicDestruction*>(&r)) return k->With.get();
    if (auto* k = dynamic_cast<const AtomicImplement*>(&r)) return k->With.get();
    return nullptr;
}

void ActionIndex::add(const AtomicAction& record) {
    Kind& kind = m_kinds[std::type_index(typeid(record))];
    kind.all.push_back(&record);
    if (const ActionEntityWhat* what = WhatOf(record)) {
        Named& named = kind.byName[what->Name];
        // The leading 0 keeps before one longer than records: amounts 2, 3 and -1 give 0, 2, 5, 4.
        if (named.before.empty()) named.before.push_back(0);
        named.records.push_back(&record);
        named.before.push_back(named.before.back() + double(what->Amount));
    }
}

void ActionIndex::Refresh() {
    const AtomicActionsLog::Slot& slot = AtomicActionChecker::CurrentSlotActions();
    const int current = CurrentSlot::Get();
    // New records alone are appended below. Another slot, a new change count, a shorter log or
    // another list object may leave pointers to records that are gone, so the index starts over.
    if (current != m_slot || AtomicActionChecker::Changes() != m_changes || slot.size() < m_seen ||
        &slot != m_list) {
        m_kinds.clear();
        m_seen = 0;
        m_slot = current;
        m_changes = AtomicActionChecker::Changes();
        m_list = &slot;
    }
    for (; m_seen < slot.size(); ++m_seen)
        add(*slot[m_seen]);
}

const ActionIndex::Records& ActionIndex::OfKind(std::type_index kind) const {
    auto it = m_kinds.find(kind);
    return it == m_kinds.end() ? g_empty : it->second.all;
}

const ActionIndex::Records& ActionIndex::OfKindNamed(std::type_index kind, const std::string& name) const {
    auto it = m_kinds.find(kind);
    if (it == m_kinds.end()) return g_empty;
    auto n = it->second.byName.find(name);
    return n == it->second.byName.end() ? g_empty : n->second.records;
}

double ActionIndex::SumNamed(std::type_index kind, const std::string& name, std::optional<long long> from) const {
    auto it = m_kinds.find(kind);
    if (it == m_kinds.end()) return 0;
    auto n = it->second.byName.find(name);
    if (n == it->second.byName.end()) return 0;
    const Named& named = n->second;
    std::size_t first = 0;
    if (from) {
        // Numbers grow along the log, so the run's first record is found by halving.
        auto at = std::partition_point(named.records.begin(), named.records.end(), [&](const AtomicAction* r) {
            return r->Number && *r->Number < *from;
        });
        first = std::size_t(at - named.records.begin());
    }
    // With before at 0, 2, 5, 4, a run from the third record gives 4 - 5 = -1. If all the numbers
    // lie below from, first equals the record count and the sum is 0.
    return named.before.back() - named.before[first];
}

} // namespace Verdane::Incendent
