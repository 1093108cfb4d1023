// Whether some quest can use a record: the log's gate for new records and its clean-up.

#include "quests/IncendentChecker.h"

#include "core/BuildSettings.h"
#include "core/MyDebug.h"

namespace Verdane::Incendent {

namespace {
void logValuable(const char* what, const Incendent& quest) {
    if (BuildSettings::isDebug && AreaExtensions::Enabled(MyDebug::Area::actionChecker))
        MyDebug::Log(std::string(what) + quest.Name, MyDebug::Area::actionChecker);
}
} // namespace

bool IncendentChecker::CheckIncendentActionUseful(const Records& records, const Action& action,
                                                  const Incendent& quest) const {
    // The inventory and the timers judge these, never a record.
    if (auto* get = dynamic_cast<const Get*>(&action); get && !get->Accumulate) return false;
    return !FillAtomicActionList(records, action, quest).empty();
}

bool IncendentChecker::IsValuableAction(const Records& records, const std::vector<Condition>& conditions,
                                        const Incendent& quest) const {
    for (const Condition& c : conditions)
        for (const auto& a : c.Actions)
            if (CheckIncendentActionUseful(records, *a, quest)) {
                if (BuildSettings::isDebug && AreaExtensions::Enabled(MyDebug::Area::actionChecker))
                    MyDebug::Log("Action '" + records.front()->ToString() + "' in condition: " +
                                     std::string(typeid(*a).name()),
                                 MyDebug::Area::actionChecker);
                return true;
            }
    return false;
}

bool IncendentChecker::IsValuableAction(const AtomicAction& action, bool newAction) {
    const Records one{&action};
    CurrentIncendentsCollection& s = state();
    for (const auto& quest : s.GetStarted())
        if (IsValuableAction(one, quest->Completes, *quest)) {
            if (newAction) scheduleProgress(*quest);
            logValuable(" valuable for completing ", *quest);
            return true;
        }
    const auto table = IncendentConfigCollection::Shared();
    const auto& completed = s.GetCompleted();
    const auto& started = s.GetStarted();
    for (auto group = table->Incindents.rbegin(); group != table->Incindents.rend(); ++group)
        for (const Incendent& quest : group->Incindents) {
            // A started quest's own run was judged above: its table entry would count records
            // from before the run began.
            if (CurrentIncendentsCollection::Contains(completed, quest.Name) ||
                CurrentIncendentsCollection::Contains(started, quest.Name))
                continue;
            if (IsValuableAction(one, quest.Starts, quest)) {
                logValuable(" valuable for starting ", quest);
                return true;
            }
            if (!quest.Completes.empty() && !quest.Completes.front().Alloted &&
                IsValuableAction(one, quest.Completes, quest)) {
                logValuable(" valuable for completing ", quest);
                return true;
            }
        }
    // A gain may complete a quest that counts the inventory: a pass is asked for all the same.
    if (typeid(action) == typeid(AtomicGet)) AtomicActionChecker::newActionAdded = true;
    return false;
}

} // namespace Verdane::Incendent
