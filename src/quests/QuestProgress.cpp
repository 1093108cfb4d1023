// How far a quest has come, its countdown and its texts, as the quest screens show them.

#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/QuestWorld.h"
#include "core/Localization.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Verdane::Incendent {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again and the loop ends.
void replaceAll(std::string& text, std::string_view placeholder, const std::string& by) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
}

bool hasPlaceholder(const std::string& text) {
    return text.find(IncendentChecker::WHAT_PLACER) != std::string::npos ||
           text.find(IncendentChecker::FROM_PLACER) != std::string::npos ||
           text.find(IncendentChecker::WITH_PLACER) != std::string::npos;
}

// The entry's dynamic type picks the localization key: the name as it stands, the name behind "#",
// or, for the remaining types, the icon form, where "Wood" becomes "#GameIconWoodInfo".
template <class D> std::string nameText(const D& entry) {
    if (dynamic_cast<const ActionEntityWhatIncendent*>(&entry) ||
        dynamic_cast<const ActionEntityWhereFromIncendent*>(&entry))
        return Localization::GetText(entry.Name);
    if (dynamic_cast<const ActionEntityWhatDino*>(&entry) || dynamic_cast<const ActionEntityWhereFromDino*>(&entry) ||
        dynamic_cast<const ActionEntityWhereWithDino*>(&entry))
        return Localization::GetText("#" + entry.Name);
    return Localization::GetText("#GameIcon" + entry.Name + "Info");
}

// Null entries are skipped without leaving a comma: A, null, B gives "A, B". An absent list adds
// nothing.
template <class List> void appendNames(const std::optional<List>& entries, std::string& out) {
    if (!entries) return;
    bool first = true;
    for (const auto& e : *entries) {
        if (!e) continue;
        if (!first) out += ", ";
        out += nameText(*e);
        first = false;
    }
}

// This gate serves both progress and texts: a kind not listed here is not counted from the log by
// PercentEntities and gets no names from CheckSinglePlacer. Time is handled before it is asked.
bool namesEntries(const Action& a) {
    if (dynamic_cast<const Get*>(&a)) return true;
    return dynamic_cast<const Use*>(&a) || dynamic_cast<const Destruction*>(&a) ||
           dynamic_cast<const Accustom*>(&a) || dynamic_cast<const Spend*>(&a) ||
           dynamic_cast<const Implement*>(&a) || dynamic_cast<const Resurrect*>(&a) ||
           dynamic_cast<const CallPet*>(&a);
}

} // namespace

// Returns the raw count that PercentEntities leaves in its out parameter and drops the ratio.
float IncendentChecker::countedAmount(const Action& action, const Incendent& quest) {
    float sum = 0;
    PercentEntities(action, quest, sum);
    return sum;
}

// The action's own timer is preferred, then the game start timer; with neither the sum is 0. An
// amount of 60 with 15 ticks gives 0.25. The ratio is not capped, so 90 ticks give 1.5.
float IncendentChecker::PercentTimer(const Time& action, float& sum) const {
    sum = 0;
    if (Timer::TimerChecker* t = timers()) {
        if (const Timer::TimerDataModel* own = t->GetTimer(action.TimerGuid))
            sum = own->Ticks;
        else if (const Timer::TimerDataModel* start = t->GameStartTimer())
            sum = start->Ticks;
    }
    return action.Amount > 0 ? sum / action.Amount : 1.f;
}

// The source of the count depends on the kind: a timer for Time, the inventory for a Get that does
// not accumulate, and the log for the other kinds namesEntries accepts, accumulating Gets
// included. Any other kind returns 0 even when its amount is 0. The result may exceed 1, so
// callers that need a share must clamp it.
float IncendentChecker::PercentEntities(const Action& action, const Incendent& quest, float& sum) {
    sum = 0;
    if (auto* time = dynamic_cast<const Time*>(&action)) return PercentTimer(*time, sum);
    if (auto* get = dynamic_cast<const Get*>(&action); get && !get->Accumulate) {
        const QuestWorld& world = QuestWorld::Current();
        if (get->Whats)
            for (const auto& w : *get->Whats)
                if (auto* item = dynamic_cast<const ActionEntityWhatItem*>(w.get())) {
                    // A name takes precedence over the subtype, and an entry with neither adds
                    // nothing. Entries add up: 3 of one item and 4 of another towards 10 give 0.7.
                    if (!item->Name.empty())
                        sum += float(world.ItemCount(item->Name));
                    else if (item->Subtype != WeaponType::None)
                        sum += float(world.ItemTypeCount(int(item->Subtype)));
                }
    } else if (namesEntries(action)) {
        logSum(action, quest, sum);
    } else {
        return 0;
    }
    // Nothing asked for is all done, not a division by zero.
    return action.Amount > 0 ? sum / action.Amount : 1.f;
}

// Conditions share the whole equally, and so do the actions within a condition. With two
// conditions, one holding a single checked action and the other two actions at 0.5 and 0, the
// result is 0.5 + 0.25 * 0.5 = 0.625.
float IncendentChecker::ComputeCompletionPercentage(const Incendent& quest) {
    if (quest.Completes.empty()) return 0;
    const float perCondition = 1.f / float(quest.Completes.size());
    float total = 0;
    for (const Condition& c : quest.Completes) {
        if (c.Actions.empty()) continue;
        const float perAction = perCondition / float(c.Actions.size());
        // A checked action counts in full without being measured, so a bought one stays complete.
        // The clamp stops an overfilled action from making up for another.
        for (const auto& a : c.Actions)
            total += perAction * (a->Check ? 1.f : std::clamp(PercentEntities(*a, quest), 0.f, 1.f));
    }
    return total;
}

// Shows the two largest units that matter: 93784 seconds give "001:02" (days:hours), 7325 give
// "02:02" (hours:minutes) and 65.9 give "01:05" (minutes:seconds). Only the day form has three
// leading digits; the other two look alike.
std::string IncendentChecker::FormatCountdown(float secondsLeft) {
    // A quest whose time ran out but can still be bought more shows zero, not a negative time.
    const long long left = secondsLeft > 0 ? static_cast<long long>(std::floor(secondsLeft)) : 0;
    const long long days = left / 86400, hours = left % 86400 / 3600, minutes = left % 3600 / 60,
                    seconds = left % 60;
    char buf[48];
    if (days >= 1)
        std::snprintf(buf, sizeof buf, "%03lld:%02lld", days, hours);
    else if (hours >= 1)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", hours, minutes);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    return buf;
}

// An untimed quest gives an empty text, while a timed one without a timer checker gives "00:00".
// timeRes receives the time left before rounding, and 0 in both of those cases.
std::string IncendentChecker::ParseTimer(const Incendent& quest, float& timeRes) const {
    timeRes = 0;
    if (!quest.Properties || !quest.Properties->Timer) return {};
    const IncendentTimerProperties& timer = *quest.Properties->Timer;
    Timer::TimerChecker* t = timers();
    timeRes = t ? t->LeftTime(timer.TimerGuid, timer.Timer) : 0.f;
    return FormatCountdown(timeRes);
}

// Appends to the strings instead of replacing them, so a caller can collect several actions and
// must start with empty ones.
void IncendentChecker::CheckSinglePlacer(const Action& action, std::string& what, std::string& from,
                                         std::string& with) {
    if (!namesEntries(action)) return;
    appendNames(action.Whats, what);
    appendNames(action.Froms, from);
    appendNames(action.Withs, with);
}

std::string IncendentChecker::CheckPlacers(const Action& action, std::string_view key) const {
    std::string text = Localization::GetText(key);
    // Texts without placeholders skip the name lookups altogether.
    if (!hasPlaceholder(text)) return text;
    std::string what, from, with;
    CheckSinglePlacer(action, what, from, with);
    replaceAll(text, WHAT_PLACER, what);
    replaceAll(text, FROM_PLACER, from);
    replaceAll(text, WITH_PLACER, with);
    return text;
}

std::string IncendentChecker::CheckPlacers(const Incendent& quest, std::string_view key) const {
    std::string text = Localization::GetText(key);
    // With no conditions there is nothing to name, so the text goes back with its placeholders
    // still in it.
    if (!hasPlaceholder(text) || quest.Completes.empty()) return text;
    std::string what, from, with;
    for (const Condition& c : quest.Completes)
        for (const auto& a : c.Actions)
            CheckSinglePlacer(*a, what, from, with);
    replaceAll(text, WHAT_PLACER, what);
    replaceAll(text, FROM_PLACER, from);
    replaceAll(text, WITH_PLACER, with);
    return text;
}

} // namespace Verdane::Incendent
