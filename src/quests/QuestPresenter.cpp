/*
 * Turns the current slot's quest lists into what the screens show: the entries, their order, their
 * rewards and an indicator. CheckPresentedQuests gathers started and completed quests and may pass
 * them to QuestSorter, which computes a key per quest and then compares only keys. CheckIndicator
 * judges one quest and may set its Looked flag, and CheckIndicatorState reduces a whole list to
 * one state. Init supplies the checkers the sorter reads; without them, time left and progress
 * stay 0 in the keys.
 */
#include "quests/QuestPresenter.h"

#include "quests/CurrentIncendentsCollection.h"
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/CurrentSlot.h"

#include <algorithm>
#include <unordered_set>

namespace Verdane::Incendent {

namespace {

bool hasTimerCost(const Incendent& q) {
    return q.Properties && q.Properties->Timer && q.Properties->Timer->Cost.has_value();
}

bool hasRepeatCost(const Incendent& q) {
    return q.Properties && q.Properties->Repeats && q.Properties->Repeats->Cost.has_value();
}

/// A finished quest that still offers something: its reward, or a run more.
bool offersSomething(const Incendent& q) {
    if (q.Quest && !q.Quest->Claimed) return true;
    if (!q.Properties || !q.Properties->Repeats) return false;
    // No count means no limit. A claimed quest with a count of 1 is still offered, with 0 it is
    // dropped.
    const auto& left = q.Properties->Repeats->Repeats;
    return !left || *left > 0;
}

int byName(const std::string* a, const std::string* b) {
    if (!a || !b) return 0;
    const int c = a->compare(*b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// One pass per kind keeps the order across aftermaths: an item A and money 10 in the first, an
// item B in the second, come out as A, B, 10.
std::vector<QuestReward> RewardsOf(const Incendent& quest) {
    std::vector<QuestReward> out;
    for (const Aftermath& a : quest.Aftermaths)
        for (const auto& g : a.Items)
            out.push_back({g.name, g.amount, std::nullopt});
    for (const Aftermath& a : quest.Aftermaths)
        for (const auto& g : a.Money)
            out.push_back({g.name, g.amount, g.currency});
    for (const Aftermath& a : quest.Aftermaths)
        for (const auto& g : a.Pet)
            out.push_back({g.name, 1, std::nullopt});
    return out;
}

QuestSorter::Key QuestSorter::KeyOf(const PresentedQuest& p) const {
    Key k;
    const Incendent& q = *p.quest;
    // The key borrows the name from the quest, so it must not outlive it; Sort keeps the owning
    // pointer beside the key.
    k.name = &q.Name;
    k.completed = p.completed;
    k.timerCost = hasTimerCost(q);
    k.repeatCost = hasRepeatCost(q);
    k.timed = q.Properties && q.Properties->Timer;
    if (k.timed && _timerChecker) k.left = _timerChecker->LeftTime(q.Properties->Timer->TimerGuid, q.Properties->Timer->Timer);
    if (_incendentChecker) k.progress = _incendentChecker->ComputeCompletionPercentage(q);
    return k;
}

// Each test settles a group before the next is tried: completed, buyable time, buyable repeat,
// timed, then the rest. Fields of later groups are not looked at, so quests with buyable time go
// by name even when their time left differs. Timed ones put the least time first (30 before 90),
// the rest the most progress first (0.8 before 0.2), with the name breaking ties.
int QuestSorter::Compare(const Key& x, const Key& y) {
    if (x.completed != y.completed) return x.completed ? -1 : 1;
    if (x.completed) return byName(x.name, y.name);
    if (x.timerCost != y.timerCost) return x.timerCost ? -1 : 1;
    if (x.timerCost) return byName(x.name, y.name);
    if (x.repeatCost != y.repeatCost) return x.repeatCost ? -1 : 1;
    if (x.repeatCost) return byName(x.name, y.name);
    if (x.timed != y.timed) return x.timed ? -1 : 1;
    if (x.timed) {
        if (x.left != y.left) return x.left < y.left ? -1 : 1;
        return byName(x.name, y.name);
    }
    if (x.progress != y.progress) return x.progress > y.progress ? -1 : 1;
    return byName(x.name, y.name);
}

void QuestSorter::Sort(std::vector<PresentedQuest>& quests) const {
    std::vector<std::pair<Key, PresentedQuest>> keyed;
    keyed.reserve(quests.size());
    // KeyOf still sees a full entry: std::move is only a cast here, and the quest is moved when
    // the pair is built, after both arguments are evaluated.
    for (PresentedQuest& q : quests)
        keyed.emplace_back(KeyOf(q), std::move(q));
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return Compare(a.first, b.first) < 0; });
    quests.clear();
    for (auto& [key, q] : keyed)
        quests.push_back(std::move(q));
}

void QuestPresenter::Init(IncendentChecker* checker, Timer::TimerChecker* timers) {
    Checker = checker;
    TimerCheck = timers;
}

void QuestPresenter::SetQuestIndex(int index, bool force) {
    // The index is stored before the hook runs, so OnQuestIndex can already read the new value
    // from QuestIndex. It is not checked against the list.
    if (index == m_questIndex && !force) return;
    m_questIndex = index;
    OnQuestIndex(index);
}

void QuestPresenter::CheckPresentedQuests(bool sorted) {
    const int slot = CurrentSlot::Get();
    // Without a valid slot the list presented before stays as it was.
    if (slot < 0 || slot >= CurrentIncendentsCollection::kSlots) return;
    CurrentIncendentsCollection& s = CurrentIncendentsCollection::Current();
    std::vector<PresentedQuest> out;
    // The views point into the quests' own names, which the slot's lists keep alive during this
    // call.
    std::unordered_set<std::string_view> names;
    // After a restart the lists hold separate copies: a name is presented once, the run under
    // way before its finished copy.
    for (const auto& q : s.GetStarted())
        if (q && q->Quest && names.insert(q->Name).second) out.push_back({q, false});
    for (const auto& q : s.GetCompleted())
        if (q && offersSomething(*q) && names.insert(q->Name).second) out.push_back({q, true});
    if (sorted) QuestSorter(Checker, TimerCheck).Sort(out);
    PresentedQuests = std::move(out);
}

void QuestPresenter::ShowSelectedQuest(const Incendent& quest) {
    if (Checker) Checker->ShowSelectedQuest(quest);
}

QuestIndicatorState QuestPresenter::CheckIndicator(Incendent& quest, bool completed,
                                                   const Timer::TimerChecker* timers) {
    if (!quest.Quest) return QuestIndicatorState::None;
    // Empty means there is no timer or nothing to read it with, which differs from false, a timer
    // still running. A running timer outranks every other state and counts as looked at.
    std::optional<bool> expired;
    const IncendentTimerProperties* timer = quest.Properties && quest.Properties->Timer ? &*quest.Properties->Timer : nullptr;
    if (timer && timers) {
        expired = timers->CheckTimer(timer->TimerGuid, timer->Timer);
        if (expired && !*expired) {
            quest.Quest->Looked = true;
            return QuestIndicatorState::Time;
        }
    }
    const bool claimed = quest.Quest->Claimed;
    // Marking these looked at lets a finished quest go past Alert to Complete or Repeat. A claimed
    // one without a repeat cost keeps its flag and can still give Alert.
    if (completed && (!claimed || hasRepeatCost(quest))) quest.Quest->Looked = true;
    if (!quest.Quest->Looked) return QuestIndicatorState::Alert;
    // A value in expired implies that timer is not null, so the dereference needs no test of its
    // own.
    if (expired && *expired && timer->Cost) return QuestIndicatorState::Question;
    if (!completed) return QuestIndicatorState::None;
    if (!claimed) return QuestIndicatorState::Complete;
    if (hasRepeatCost(quest)) return QuestIndicatorState::Repeat;
    return QuestIndicatorState::None;
}

QuestIndicatorState QuestPresenter::CheckIndicatorState(std::vector<PresentedQuest>& quests,
                                                        const Timer::TimerChecker* timers) {
    // Every quest is judged before a state is picked, because CheckIndicator also updates Looked;
    // stopping at the first Time would leave later quests unmarked.
    bool seen[int(QuestIndicatorState::Null) + 1] = {};
    for (PresentedQuest& p : quests)
        if (p.quest) seen[int(CheckIndicator(*p.quest, p.completed, timers))] = true;
    // The priority is this list, not the enum's numbering, where Repeat comes before Complete.
    for (QuestIndicatorState s : {QuestIndicatorState::Time, QuestIndicatorState::Alert, QuestIndicatorState::Question,
                                  QuestIndicatorState::Complete, QuestIndicatorState::Repeat})
        if (seen[int(s)]) return s;
    return QuestIndicatorState::None;
}

} // namespace Verdane::Incendent
