// The matching of a quest's conditions against the slot's records, the inventory and the timers.

#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/QuestWorld.h"

#include <cmath>
#include <typeindex>

namespace Verdane::Incendent {

namespace {

/// The record kind an action counts; none for the kinds the log does not judge.
const std::type_info* recordKind(const Action& a) {
    // A Get that does not accumulate yields none here, because CheckInventory judges it instead of
    // the log.
    if (auto* g = dynamic_cast<const Get*>(&a)) return g->Accumulate ? &typeid(AtomicGet) : nullptr;
    if (dynamic_cast<const Use*>(&a)) return &typeid(AtomicUse);
    if (dynamic_cast<const Destruction*>(&a)) return &typeid(AtomicDestruction);
    if (dynamic_cast<const Accustom*>(&a)) return &typeid(AtomicAccustom);
    if (dynamic_cast<const Spend*>(&a)) return &typeid(AtomicSpend);
    if (dynamic_cast<const Implement*>(&a)) return &typeid(AtomicImplement);
    if (dynamic_cast<const Resurrect*>(&a)) return &typeid(AtomicResurrect);
    if (dynamic_cast<const CallPet*>(&a)) return &typeid(AtomicCallPet);
    if (dynamic_cast<const ButtonAction*>(&a)) return &typeid(AtomicButton);
    // Time and ReturnTo end here, so callers test for none before they use the kind.
    return nullptr;
}

// This is an exact test of the record's dynamic type: a class derived from K would not match.
template <class... K> bool oneOf(const AtomicAction& r) {
    return ((typeid(r) == typeid(K)) || ...);
}

// A name decides alone; the subtype counts only when the entry's name is empty. AtomicButton is
// not among the named kinds, so a named entry keeps no button record.
bool whatMatches(const ActionEntityWhat& entry, const AtomicAction& r) {
    const ActionEntityWhat* what = WhatOf(r);
    if (!entry.Name.empty())
        return oneOf<AtomicGet, AtomicDestruction, AtomicSpend, AtomicUse, AtomicAccustom, AtomicCallPet,
                     AtomicImplement, AtomicResurrect>(r) &&
               what && what->Name == entry.Name;
    if (auto* item = dynamic_cast<const ActionEntityWhatItem*>(&entry)) {
        // A record without a what gives a null pointer, which the cast passes on as null, so the
        // test of w below also covers that case.
        auto* w = dynamic_cast<const ActionEntityWhatItem*>(what);
        return oneOf<AtomicGet, AtomicDestruction, AtomicSpend, AtomicUse>(r) && w && w->Subtype == item->Subtype;
    }
    if (auto* money = dynamic_cast<const ActionEntityWhatCurrency*>(&entry)) {
        auto* w = dynamic_cast<const ActionEntityWhatCurrency*>(what);
        return oneOf<AtomicGet, AtomicDestruction, AtomicSpend, AtomicUse>(r) && w && w->Subtype == money->Subtype;
    }
    // The type is compared exactly, so an unnamed entry of another class that reaches this line
    // matches nothing.
    return typeid(entry) == typeid(ActionEntityWhatDino); // any creature: every record
}

bool withMatches(const ActionEntityWhereWith& entry, const AtomicAction& r) {
    const ActionEntityWhereWith* with = WithOf(r);
    const bool kind = oneOf<AtomicGet, AtomicDestruction, AtomicImplement>(r);
    if (!entry.Name.empty()) return kind && with && with->Name == entry.Name;
    if (auto* tool = dynamic_cast<const ActionEntityWhereWithInstrument*>(&entry)) {
        auto* w = dynamic_cast<const ActionEntityWhereWithInstrument*>(with);
        return kind && w && w->Subtype == tool->Subtype;
    }
    if (auto* money = dynamic_cast<const ActionEntityWhereWithCurrency*>(&entry)) {
        auto* w = dynamic_cast<const ActionEntityWhereWithCurrency*>(with);
        return kind && w && w->Subtype == money->Subtype;
    }
    return true; // an unnamed pet entry: every record
}

// The classes must be identical even for an unnamed entry. A name is compared only for get, spend
// and use records; a named entry rejects the other kinds.
bool fromMatches(const ActionEntityWhereFrom& entry, const AtomicAction& r) {
    const ActionEntityWhereFrom* from = FromOf(r);
    if (!from || typeid(*from) != typeid(entry)) return false;
    if (entry.Name.empty()) return true;
    return oneOf<AtomicGet, AtomicSpend, AtomicUse>(r) && from->Name == entry.Name;
}

/// Each entry in turn appends the records of the input it matches.
template <class List, class Match>
IncendentChecker::Records byEntries(const IncendentChecker::Records& in, const List& entries, Match match) {
    // A record that matches two entries is appended twice and later summed twice: an amount of 5
    // matched by both counts as 10. The output follows entry order first, then record order.
    IncendentChecker::Records out;
    for (const auto& entry : entries) {
        if (!entry) continue;
        for (const AtomicAction* r : in)
            if (match(*entry, *r)) out.push_back(r);
    }
    return out;
}

/// The time step: while the clock reads earlier than the quest's start (a run without network
/// time, whose clock reads its base date, of a quest started with it), no record counts for it.
bool clockPastStart(const Incendent& quest) {
    return !quest.Properties || !(IncendentChecker::Now() < quest.Properties->StartTime);
}

/// The steps that do not depend on a descriptor: the run's own records, then the zone.
bool inRun(const AtomicAction& r, const Action& action, const Incendent& quest) {
    // The bound is inclusive: with FromRecord 10, record 9 is dropped and record 10 kept. A record
    // without a number passes.
    if (quest.Properties && quest.Properties->FromRecord && r.Number && *r.Number < *quest.Properties->FromRecord)
        return false;
    return !action.Coords || action.Coords->Contains(r.Position.X, r.Position.Z);
}

IncendentChecker::Records descriptorSteps(IncendentChecker::Records list, const Action& action) {
    // Each step filters what the previous one left, so a record must pass every list present. An
    // absent list skips its step, while a present but empty one leaves no records at all.
    if (action.Whats) list = byEntries(list, *action.Whats, whatMatches);
    if (action.Withs) list = byEntries(list, *action.Withs, withMatches);
    if (action.Froms) list = byEntries(list, *action.Froms, fromMatches);
    return list;
}

} // namespace

// This overload walks the records it is given and does not touch the index. Null records are
// skipped, and the cheap kind and run tests come before the descriptor steps.
IncendentChecker::Records IncendentChecker::FillAtomicActionList(const Records& records, const Action& action,
                                                                 const Incendent& quest) const {
    const std::type_info* kind = recordKind(action);
    if (!kind || !clockPastStart(quest)) return {};
    Records list;
    for (const AtomicAction* r : records)
        if (r && typeid(*r) == *kind && inRun(*r, action, quest)) list.push_back(r);
    return descriptorSteps(std::move(list), action);
}

IncendentChecker::Records IncendentChecker::FillAtomicActionList(const Action& action, const Incendent& quest) {
    const std::type_info* kind = recordKind(action);
    if (!kind || !clockPastStart(quest)) return {};
    // The index is brought up to date before its lists are read below; the early return above
    // spares that work when no record can count.
    m_index.Refresh();
    const std::type_index key(*kind);
    // An absent or empty list starts as false, and a single null or unnamed entry turns the
    // shortcut off, since the index is asked by name.
    bool allNamed = action.Whats && !action.Whats->empty();
    if (allNamed)
        for (const auto& w : *action.Whats)
            allNamed = allNamed && w && !w->Name.empty();
    Records list;
    // Buttons take the long way because whatMatches rejects button records for a named entry, and
    // a lookup by name would skip that test.
    if (allNamed && kind != &typeid(AtomicButton)) {
        // Named what-entries: each entry's records come straight from the index, in log order,
        // which is what the what-step would have kept of the whole kind.
        for (const auto& w : *action.Whats)
            for (const AtomicAction* r : m_index.OfKindNamed(key, w->Name))
                if (inRun(*r, action, quest)) list.push_back(r);
        if (action.Withs) list = byEntries(list, *action.Withs, withMatches);
        if (action.Froms) list = byEntries(list, *action.Froms, fromMatches);
        return list;
    }
    for (const AtomicAction* r : m_index.OfKind(key))
        if (inRun(*r, action, quest)) list.push_back(r);
    return descriptorSteps(std::move(list), action);
}

// Returns false, leaving the sum untouched, only for an action the log does not judge. Otherwise
// the sum is set, to zero when nothing counts.
bool IncendentChecker::logSum(const Action& action, const Incendent& quest, float& sum) {
    const std::type_info* kind = recordKind(action);
    if (!kind) return false;
    // SumNamed is given only a kind, a name and a first record number, so a filter by tool, source
    // or zone needs the records themselves.
    bool named = kind != &typeid(AtomicButton) && action.Whats && !action.Whats->empty() && !action.Withs &&
                 !action.Froms && !action.Coords;
    if (named)
        for (const auto& w : *action.Whats)
            named = named && w && !w->Name.empty();
    if (!named) {
        float difference = 0;
        // Only the sum is wanted here; the difference and the verdict are dropped.
        CheckWhatAmount(FillAtomicActionList(action, quest), action.Amount, difference, sum);
        return true;
    }
    // Named what-entries alone: the index's running sums give the same figure without a walk.
    if (!clockPastStart(quest)) {
        // FillAtomicActionList returns an empty list under the same clock condition, so both ways
        // give zero.
        sum = 0;
        return true;
    }
    m_index.Refresh();
    const std::optional<long long> from = quest.Properties ? quest.Properties->FromRecord : std::nullopt;
    // Adding in double and narrowing once at the end avoids rounding to float after each entry.
    double total = 0;
    for (const auto& w : *action.Whats)
        total += m_index.SumNamed(std::type_index(*kind), w->Name, from);
    sum = float(total);
    return true;
}

bool IncendentChecker::CheckWhatAmount(const Records& records, float amount, float& difference, float& sum) {
    sum = 0;
    for (const AtomicAction* r : records)
        if (const ActionEntityWhat* w = WhatOf(*r)) sum += w->Amount;
    difference = amount - sum;
    return std::trunc(sum) >= std::trunc(amount);
}

// Counts of all item entries are added together: 3 of one and 2 of another meet an amount of 5.
// Nothing is truncated here, so 2 items do not meet 2.5. Entries that are not items add nothing.
bool IncendentChecker::CheckInventory(const Get& action) const {
    if (!action.Whats) return action.Amount <= 0;
    long long total = 0;
    const QuestWorld& world = QuestWorld::Current();
    for (const auto& w : *action.Whats) {
        auto* item = dynamic_cast<const ActionEntityWhatItem*>(w.get());
        if (!item) continue;
        if (!item->Name.empty())
            total += world.ItemCount(item->Name);
        else if (item->Subtype != WeaponType::None)
            total += world.ItemTypeCount(int(item->Subtype));
    }
    return action.Amount <= float(total);
}

// The order matters: a skipped action is met before anything is consulted, and inventory and time
// actions must be handled before the recordKind test, which would turn them away as unmet.
bool IncendentChecker::CheckIncendentAction(const Action& action, const Incendent& quest) {
    if (action.Skipped) return true;
    if (auto* get = dynamic_cast<const Get*>(&action); get && !get->Accumulate) return CheckInventory(*get);
    if (auto* time = dynamic_cast<const Time*>(&action)) {
        Timer::TimerChecker* t = timers();
        if (!t) return false;
        std::optional<bool> done = t->CheckTimer(time->TimerGuid, time->Amount);
        if (!done) {
            // When CheckTimer gives no answer, the game start timer stands in. It must have passed
            // the amount strictly, and without it the action is unmet.
            const Timer::TimerDataModel* start = t->GameStartTimer();
            done = start && start->Ticks > time->Amount;
        }
        // The result is taken before the timer is zeroed, so leaving the zone restarts the stay
        // for later checks but does not change this one.
        if (time->Coords) {
            const glm::vec2 xz = QuestWorld::Current().PlayerXZ();
            if (!time->Coords->Contains(xz.x, xz.y)) t->ZeroTimer(time->TimerGuid);
        }
        return *done;
    }
    if (!recordKind(action)) return false; // a return is met elsewhere, never here
    // A log action once met stays met while its flag is set, without summing again. Inventory and
    // time actions are judged anew at every call.
    if (action.Check) return true;
    float sum = 0;
    logSum(action, quest, sum);
    return std::trunc(sum) >= std::trunc(action.Amount);
}

// The loops do not stop at the first failure, so each action's Check is refreshed on every pass.
// With no conditions the result is true.
bool IncendentChecker::CheckAllConditions(std::vector<Condition>& conditions, const Incendent& quest) {
    bool all = true;
    for (Condition& c : conditions) {
        int done = 0;
        for (auto& a : c.Actions) {
            a->Check = CheckIncendentAction(*a, quest);
            done += a->Check;
        }
        // With three actions, a Choice of 0 needs all three and a Choice of 1 needs one. A
        // condition without actions and with Choice 0 is met.
        const int needed = c.Choice == 0 ? int(c.Actions.size()) : c.Choice;
        all = all && done >= needed;
    }
    return all;
}

// Counts as CheckAllConditions does but leaves the Check flags as they are. It can still zero a
// timer, through CheckIncendentAction.
bool IncendentChecker::ConditionsHold(const std::vector<Condition>& conditions, const Incendent& quest) {
    bool all = true;
    for (const Condition& c : conditions) {
        int done = 0;
        for (const auto& a : c.Actions)
            done += CheckIncendentAction(*a, quest);
        const int needed = c.Choice == 0 ? int(c.Actions.size()) : c.Choice;
        all = all && done >= needed;
    }
    return all;
}

// The quest supplies both the conditions, whose flags are rewritten, and the start time and first
// record number that limit what counts.
bool IncendentChecker::CheckIncendentStart(Incendent& quest) {
    return CheckAllConditions(quest.Starts, quest);
}

bool IncendentChecker::CheckIncendentComplete(Incendent& quest) {
    return CheckAllConditions(quest.Completes, quest);
}

} // namespace Verdane::Incendent
