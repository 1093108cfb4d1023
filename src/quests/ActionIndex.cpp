#include "quests/ActionIndex.h"

#include "quests/AtomicActionChecker.h"

#include "base/CurrentSlot.h"

namespace Verdane::Incendent {

namespace {
const ActionIndex::Records g_empty;

} // namespace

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
    if (const ActionEntityWhat* what = WhatOf(record)) kind.byName[what->Name].push_back(&record);
}

void ActionIndex::Refresh() {
    const AtomicActionsLog::Slot& slot = AtomicActionChecker::CurrentSlotActions();
    const int current = CurrentSlot::Get();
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
    return n == it->second.byName.end() ? g_empty : n->second;
}

} // namespace Verdane::Incendent
