// The paid services of the quest engine: a run more of a finished quest, new time for a timed
// one, and a condition marked done; and the quest window's debug shortcut.
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/CurrentSlot.h"
#include "base/QuestWorld.h"
#include "core/BuildSettings.h"
#include "core/MyNetworkTime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Verdane::Incendent {

namespace {

std::shared_ptr<Incendent> byName(const CurrentIncendentsCollection::List& list, std::string_view name) {
    for (const auto& q : list)
        if (q && q->Name == name) return q;
    return nullptr;
}

/// The kinds whose conditions may be bought off.
bool skippable(const Action& a) {
    return dynamic_cast<const Get*>(&a) || dynamic_cast<const Time*>(&a) || dynamic_cast<const Use*>(&a) ||
           dynamic_cast<const Destruction*>(&a) || dynamic_cast<const Accustom*>(&a) ||
           dynamic_cast<const Spend*>(&a) || dynamic_cast<const Implement*>(&a) ||
           dynamic_cast<const Resurrect*>(&a) || dynamic_cast<const CallPet*>(&a);
}

} // namespace

bool IncendentChecker::pay(Currency currency, float price) {
    // Only the wallet's gold and crystal eggs pay for quest services: a store price or a video
    // has no road here, and a free change would be a gift.
    if (currency != Currency::GOLD && currency != Currency::CRYSTAL_EGG) return false;
    // A negative price in the table must not credit the wallet.
    price = std::max(0.f, price);
    QuestWorld& world = QuestWorld::Current();
    if (world.Balance(currency) < price) {
        world.GoToShop(currency);
        if (hideQuestScreens) hideQuestScreens();
        return false;
    }
    if (price > 0) world.Charge(currency, price);
    return true;
}

bool IncendentChecker::AddRepeat(std::string_view name) {
    if (CurrentSlot::Get() < 0 || CurrentSlot::Get() >= CurrentIncendentsCollection::kSlots) return false;
    CurrentIncendentsCollection& s = state();
    // The finished copy of the slot is the one whose counters the next run carries.
    std::shared_ptr<Incendent> held = byName(s.GetCompleted(), name);
    if (!held || !held->Properties || !held->Properties->Repeats) return false;
    IncendentRepeatProperties& r = *held->Properties->Repeats;
    if (!r.Cost || (r.Count && *r.Count <= 0)) return false;
    if (!pay(r.Currency, *r.Cost)) return false;
    if (r.Repeats) ++*r.Repeats;
    r.Cost = *r.Cost * r.Ratio;
    if (r.Count) --*r.Count;
    auto& started = s.GetStarted();
    for (std::size_t i = started.size(); i-- > 0;)
        if (started[i]->Name == name) {
            removeTimers(*started[i]);
            started.erase(started.begin() + std::ptrdiff_t(i));
        }
    // The finished copy stays until the run begins, so a start that must wait for its
    // conditions still finds the bought run on a later pass.
    CheckStarts();
    if (CurrentIncendentsCollection::Contains(started, name))
        std::erase_if(s.GetCompleted(), [&](const std::shared_ptr<Incendent>& q) { return q == held; });
    return true;
}

bool IncendentChecker::AddTime(std::string_view name) {
    // Time is bought for the run under way, the copy the tick would fail.
    std::shared_ptr<Incendent> quest = byName(state().GetStarted(), name);
    if (!quest || !quest->Properties || !quest->Properties->Timer) return false;
    IncendentTimerProperties& timer = *quest->Properties->Timer;
    if (!timer.Cost) return false;
    if (!pay(timer.Currency, *timer.Cost)) return false;
    timer.Timer = float(timer.Count);
    timer.Cost = *timer.Cost * timer.Ratio;
    Timer::TimerChecker* t = timers();
    if (t) t->RemoveTimer(timer.TimerGuid);
    timer.TimerGuid = std::string(kEmptyGuid);
    if (MyNetworkTime* clock = MyNetworkTime::Started())
        quest->Properties->StartTime = clock->GetTimeUTC();
    else
        quest->Properties->StartTime = engine::DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    if (std::fabs(timer.Timer) >= std::numeric_limits<float>::denorm_min() && t) timer.TimerGuid = t->AddTimer();
    return true;
}

float IncendentChecker::DiffEntities(const Action& action, const Incendent& quest) {
    // A wait has no records: the whole of it is missing.
    if (dynamic_cast<const Time*>(&action)) return action.Amount;
    float sum = 0;
    if (auto* get = dynamic_cast<const Get*>(&action); get && !get->Accumulate) {
        // The gains logged count, not the inventory.
        std::unique_ptr<Action> logged = get->Clone();
        static_cast<Get&>(*logged).Accumulate = true;
        logSum(*logged, quest, sum);
    } else {
        logSum(action, quest, sum);
    }
    return action.Amount - sum;
}

int IncendentChecker::SkipPrice(const Action& action, const Incendent& quest) {
    const float price = action.Switch == SkipSwitch::constant ? action.Cost : DiffEntities(action, quest) * action.Cost;
    // More counted than asked leaves nothing to pay, never a credit.
    return std::max(0, int(std::trunc(price)));
}

bool IncendentChecker::SkipAction(const Action& action, std::string_view questName) {
    std::shared_ptr<Incendent> quest = byName(state().GetStarted(), questName);
    if (!quest) return false;
    Action* own = nullptr;
    for (Condition& c : quest->Completes)
        for (auto& a : c.Actions)
            if (a.get() == &action) own = a.get();
    if (!own || !skippable(*own)) return false;
    const std::optional<Currency> currency = own->SkipCurrency();
    if (!currency) return false;
    if (!pay(*currency, float(SkipPrice(*own, *quest)))) return false;
    own->Check = true;
    // Saved with the quest, so a condition judged afresh at each check (the inventory, a
    // wait) stays bought.
    own->Skipped = true;
    return true;
}

bool IncendentChecker::CompleteNow(std::string_view name) {
    if (!BuildSettings::isDebug) return false;
    auto& started = state().GetStarted();
    for (std::size_t i = 0; i < started.size(); ++i)
        if (started[i]->Name == name) {
            for (auto* list : {&started[i]->Completes, &started[i]->Starts})
                for (Condition& c : *list)
                    for (auto& a : c.Actions)
                        a->Check = true;
            // The normal completion pays it, once.
            CompleteIncendent(i);
            return true;
        }
    return false;
}

void IncendentChecker::ShowSelectedQuest(const Incendent& quest) {
    if (showQuestWindow) showQuestWindow(quest);
}

} // namespace Verdane::Incendent
