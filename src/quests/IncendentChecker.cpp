#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/CurrentSlot.h"
#include "base/QuestWorld.h"
#include "base/TutorialController.h"
#include "core/Events.h"
#include "core/MenuSound.h"
#include "core/MyNetworkTime.h"
#include "core/WorldEvents.h"
#include "services/Analytics.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace Verdane::Incendent {

namespace {

// The quest-menu and eating tutorials' steps that the completion of their quests moves on.
constexpr int kAppleProgress = 5, kAppleClaimReward = 8, kEnergyProgress = 3;

engine::DateTime questNow() {
    return IncendentChecker::Now();
}

bool validSlot() {
    const int slot = CurrentSlot::Get();
    return slot >= 0 && slot < CurrentIncendentsCollection::kSlots;
}

/// The number the slot's next kept record will get: a run that starts now counts from there.
long long nextRecord() {
    const int slot = CurrentSlot::Get();
    const auto& numbers = AtomicActionChecker::Log().NextRecord;
    return slot >= 0 && std::size_t(slot) < numbers.size() ? numbers[std::size_t(slot)] : 0;
}

std::string numberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

/// Puts the quest in the list in place of any of the same name.
void putByName(CurrentIncendentsCollection::List& list, std::shared_ptr<Incendent> quest) {
    for (auto& q : list)
        if (q->Name == quest->Name) {
            q = std::move(quest);
            return;
        }
    list.push_back(std::move(quest));
}

/// One run fewer; a counter never goes below zero, which already means exhausted.
void lowerRepeats(Incendent& quest) {
    if (quest.Properties && quest.Properties->Repeats && quest.Properties->Repeats->Repeats)
        *quest.Properties->Repeats->Repeats = std::max(0, *quest.Properties->Repeats->Repeats - 1);
}

/// Whether a completed or failed run may start again: a repeat block whose counter is unset
/// (without limit) or above zero.
bool mayRepeat(const Incendent& held) {
    if (!held.Properties || !held.Properties->Repeats) return false;
    const auto& left = held.Properties->Repeats->Repeats;
    return !left || *left > 0;
}

} // namespace

engine::DateTime IncendentChecker::Now() {
    if (MyNetworkTime* clock = MyNetworkTime::Started()) return clock->GetTimeUTC();
    static const engine::DateTime base = engine::DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    return base;
}

void IncendentChecker::Init(Timer::TimerChecker* timerChecker) {
    m_timerChecker = timerChecker;
}

Timer::TimerChecker* IncendentChecker::timers() const {
    return m_timerChecker ? m_timerChecker : Timer::TimerChecker::Instance();
}

float IncendentChecker::draw(float total) {
    if (m_draw) return std::clamp(m_draw(total), 0.f, total);
    return engine().random().range(0.f, total);
}

void IncendentChecker::Awake() {
    s_instance = this;
    AtomicActionChecker::Init(this);
}

void IncendentChecker::OnDestroy() {
    // The island's quest scene goes: its progress goes to the side files.
    SaveIncendents();
    if (s_instance == this) {
        s_instance = nullptr;
        AtomicActionChecker::Init(nullptr);
    }
}

void IncendentChecker::OnApplicationQuit() {
    SaveIncendents();
}

void IncendentChecker::Update() {
    ++m_frame;
    m_gameTime += engine().time().deltaTime();
    // Real time: quests are checked and time out while a window pauses the game.
    m_sinceTick += engine().time().unscaledDeltaTime();
    while (m_sinceTick >= 1.0) {
        m_sinceTick -= 1.0;
        Tick();
    }
    if (m_startsAt && m_frame >= *m_startsAt) {
        m_startsAt.reset();
        CheckStarts();
    }
    if (m_completesAt && m_frame >= *m_completesAt) {
        m_completesAt.reset();
        CheckCompletes();
    }
    // The progress messages wait in game time, so a paused game shows them when it resumes.
    for (std::size_t i = 0; i < m_progress.size();) {
        if (m_progress[i].due > m_gameTime) {
            ++i;
            continue;
        }
        const std::string name = std::move(m_progress[i].quest);
        m_progress.erase(m_progress.begin() + std::ptrdiff_t(i));
        showProgress(name);
    }
}

bool IncendentChecker::hasTimeActions() const {
    for (const auto& q : state().GetStarted())
        for (const Condition& c : q->Completes)
            for (const auto& a : c.Actions)
                if (dynamic_cast<const Time*>(a.get())) return true;
    return false;
}

void IncendentChecker::Tick() {
    if (!validSlot()) return;
    CheckTimer();
    // The first pass of a session starts the quests that wait for nothing; a timed stay is
    // judged on passes, so a quest that waits for one asks for a pass itself.
    Timer::TimerChecker* t = timers();
    if (m_firstPass && t && t->CheckInitStartTimer()) {
        m_firstPass = false;
        CheckIncendents();
    }
    if (AtomicActionChecker::newActionAdded || hasTimeActions()) {
        AtomicActionChecker::newActionAdded = false;
        CheckIncendents();
    }
}

void IncendentChecker::CheckIncendents() {
    Timer::TimerChecker* t = timers();
    if (!t || !t->CheckInitStartTimer()) return;
    // A pass already asked for covers this request too.
    if (m_startsAt || m_completesAt) return;
    m_startsAt = m_frame + 2;
    m_completesAt = m_frame + 4;
}

void IncendentChecker::CheckStarts() {
    if (!validSlot()) return;
    const auto table = IncendentConfigCollection::Shared();
    CurrentIncendentsCollection& s = state();
    // The slot's quests by name, once per pass: a table of thousands is not searched per quest.
    // The maps are the engine's own, so a pass reuses their room.
    auto& started = m_startedByName;
    auto& held = m_heldByName;
    started.clear();
    held.clear();
    for (const auto& q : s.GetStarted())
        started.emplace(q->Name, q.get());
    for (const auto* list : {&s.GetCompleted(), &s.GetFailed()})
        for (const auto& q : *list)
            held.emplace(q->Name, q.get());
    for (const IncendentList& group : table->Incindents) {
        bool weightedRunning = false;
        for (const Incendent& q : group.Incindents)
            if (auto it = started.find(q.Name); it != started.end())
                weightedRunning = weightedRunning || it->second->Weight.has_value();
        if (weightedRunning) continue;
        std::vector<std::shared_ptr<Incendent>> candidates;
        for (const Incendent& q : group.Incindents) {
            if (started.count(q.Name)) continue;
            const auto before = held.find(q.Name);
            const Incendent* previous = before == held.end() ? nullptr : before->second;
            // The player's own copy says how many runs are left, not the table.
            if (previous && !mayRepeat(*previous)) continue;
            if (!ConditionsHold(q.Starts, q)) continue;
            // Each run is the player's own copy; the table's quest is never run itself.
            auto run = std::make_shared<Incendent>(q);
            CheckIncendentStart(*run);
            if (previous) {
                if (run->Properties && previous->Properties) run->Properties->Repeats = previous->Properties->Repeats;
                if (run->Properties) run->Properties->FromRecord = nextRecord();
            }
            if (run->Weight) {
                candidates.push_back(std::move(run));
            } else {
                started.emplace(q.Name, run.get());
                StartIncendent(std::move(run));
            }
        }
        if (candidates.empty()) continue;
        float total = 0;
        for (const auto& c : candidates)
            total += *c->Weight;
        const float r = draw(total);
        float sum = 0;
        std::shared_ptr<Incendent> picked = candidates.back();
        for (const auto& c : candidates) {
            sum += *c->Weight;
            if (sum >= r) {
                picked = c;
                break;
            }
        }
        StartIncendent(std::move(picked));
    }
}

void IncendentChecker::SetActionByWeight(Condition& condition) {
    std::vector<std::unique_ptr<Action>*> weighted;
    float total = 0;
    for (auto& a : condition.Actions)
        if (a->Weight) {
            weighted.push_back(&a);
            total += *a->Weight;
        }
    if (weighted.empty()) return;
    const float r = draw(total);
    std::unique_ptr<Action>* picked = weighted.back();
    float sum = 0;
    for (auto* a : weighted) {
        sum += *(*a)->Weight;
        if (sum >= r) {
            picked = a;
            break;
        }
    }
    std::unique_ptr<Action> kept = std::move(*picked);
    std::erase_if(condition.Actions, [](const std::unique_ptr<Action>& a) { return !a || a->Weight; });
    condition.Actions.push_back(std::move(kept));
}

void IncendentChecker::StartIncendent(std::shared_ptr<Incendent> quest) {
    if (!quest || !validSlot()) return;
    Timer::TimerChecker* t = timers();
    for (Condition& c : quest->Completes) {
        SetActionByWeight(c);
        for (auto& a : c.Actions) {
            a->Check = false;
            a->CurrentAmount = a->MaxAmount ? a->Amount + draw(1.f) * (*a->MaxAmount - a->Amount) : a->Amount;
        }
    }
    if (quest->Properties) {
        quest->Properties->StartTime = questNow();
        auto& timer = quest->Properties->Timer;
        if (timer && std::fabs(timer->Timer) >= std::numeric_limits<float>::denorm_min() && t)
            timer->TimerGuid = t->AddTimer();
    }
    for (Condition& c : quest->Completes)
        for (auto& a : c.Actions)
            if (auto* time = dynamic_cast<Time*>(a.get()); time && t) time->TimerGuid = t->AddTimer();
    Analytics::Current().LogEvent("Quest", "Start", quest->Name);
    Incendent* started = quest.get();
    state().AddStartedIncident(std::move(quest));
    Events::instance().Raise(EventNewQuest{started});
    TutorialController& tutorial = TutorialController::Current();
    if (started->Name == "quest_002") tutorial.NextStepEnergy();
    if (started->Name == "quest_003") tutorial.NextStepRope();
    if (started->Name == "quest_006") tutorial.NextStepHunt();
    if (started->Name == "quest_007") tutorial.NextStepBonFire();
}

void IncendentChecker::CheckCompletes() {
    if (!validSlot()) return;
    auto& started = state().GetStarted();
    for (std::size_t i = started.size(); i-- > 0;) {
        if (i >= started.size()) continue; // a claim before this one changed the list
        if (CheckIncendentComplete(*started[i])) CompleteIncendent(i);
    }
}

void IncendentChecker::removeTimers(const Incendent& quest) {
    Timer::TimerChecker* t = timers();
    if (!t) return;
    if (quest.Properties && quest.Properties->Timer) t->RemoveTimer(quest.Properties->Timer->TimerGuid);
    for (const Condition& c : quest.Completes)
        for (const auto& a : c.Actions)
            if (auto* time = dynamic_cast<const Time*>(a.get())) t->RemoveTimer(time->TimerGuid);
}

void IncendentChecker::CompleteIncendent(std::size_t index) {
    auto& started = state().GetStarted();
    if (index >= started.size()) return;
    std::shared_ptr<Incendent> quest = started[index];
    // The run just finished is the live one; an older copy of the same name gives way to it.
    putByName(state().GetCompleted(), quest);
    Analytics::Current().LogEvent("Quest", "Complete", quest->Name);
    started.erase(started.begin() + std::ptrdiff_t(index));
    removeTimers(*quest);
    WorldEvents::EventCompleteQuest();
    for (const Aftermath& a : quest->Aftermaths)
        if (a.func != IncindentAfterMathFunc::no) QuestWorld::Current().Aftermath(int(a.func));
    TutorialController& tutorial = TutorialController::Current();
    if (quest->Name == "quest_001" && tutorial.AppleQuestStep() == kAppleProgress) tutorial.NextStepQuest();
    if (quest->Name == "quest_002" && tutorial.EnergyQuestStep() == kEnergyProgress) tutorial.NextStepEnergy();
    ClaimReward(quest->Name);
    if (tutorial.AppleQuestStep() == kAppleClaimReward) tutorial.NextStepQuest();
}

bool IncendentChecker::ClaimReward(std::string_view name) {
    if (!validSlot()) return false;
    CurrentIncendentsCollection& s = state();
    std::shared_ptr<Incendent> quest;
    for (const auto& q : s.GetCompleted())
        if (q->Name == name) quest = q;
    // Only a completed quest pays, and only once.
    if (!quest || (quest->Quest && quest->Quest->Claimed)) return false;

    QuestWorld::Reward reward;
    for (const Aftermath& a : quest->Aftermaths) {
        reward.items.insert(reward.items.end(), a.Items.begin(), a.Items.end());
        reward.money.insert(reward.money.end(), a.Money.begin(), a.Money.end());
        reward.pets.insert(reward.pets.end(), a.Pet.begin(), a.Pet.end());
    }
    // The bookkeeping comes first, so the save the payment makes holds the claim.
    if (!quest->Quest) quest->Quest.emplace();
    quest->Quest->Claimed = true;
    QuestWorld& world = QuestWorld::Current();
    // A quest that keeps what it asked for takes it out of the inventory now.
    for (const Condition& c : quest->Completes)
        for (const auto& a : c.Actions) {
            auto* get = dynamic_cast<const Get*>(a.get());
            if (!get || !get->TakeAway || get->Accumulate || !get->Whats) continue;
            int owed = int(std::ceil(get->Amount));
            for (const auto& w : *get->Whats) {
                auto* item = dynamic_cast<const ActionEntityWhatItem*>(w.get());
                if (!item || item->Name.empty() || owed <= 0) continue;
                const int take = std::min(owed, world.ItemCount(item->Name));
                if (take > 0) world.TakeItems(item->Name, take);
                owed -= take;
            }
        }
    auto done = std::make_unique<AtomicImplement>();
    const glm::vec2 xz = world.PlayerXZ();
    done->Position = {xz.x, xz.y};
    done->Time = questNow();
    auto what = std::make_unique<ActionEntityWhatIncendent>();
    what->Name = quest->Name;
    what->Amount = 1;
    done->What = std::move(what);
    AtomicActionChecker::AddAction(std::move(done), false);

    bool restart = false;
    if (quest->Properties && quest->Properties->Repeats) {
        auto& left = quest->Properties->Repeats->Repeats;
        if (left && *left >= 1) --*left;
        restart = !left || *left >= 1;
    }
    std::shared_ptr<Incendent> again;
    if (restart) {
        auto& completed = s.GetCompleted();
        std::erase_if(completed, [&](const std::shared_ptr<Incendent>& q) { return q == quest; });
        quest->Quest->Claimed = false;
        // The new run counts only what happens from now on.
        quest->Properties->FromRecord = nextRecord();
        again = quest;
        StartIncendent(quest);
    }
    const bool paid = world.PayReward(reward);
    if (!paid) engine::Log::warning("quest {}: its reward was not paid in full", quest->Name);
    if (MenuSound* sounds = MenuSound::instance()) sounds->FanfaraStartPlay();
    // The reward's own records are not the new run's either.
    if (again) again->Properties->FromRecord = nextRecord();
    Events::instance().Raise(EventClaimQuest{quest.get()});
    AtomicActionChecker::Cleanup();
    return true;
}

bool IncendentChecker::CheckFailTimer(const Incendent& quest) const {
    if (!quest.Properties || !quest.Properties->Timer) return false;
    const IncendentTimerProperties& timer = *quest.Properties->Timer;
    if (std::fabs(timer.Timer) < std::numeric_limits<float>::denorm_min()) return false;
    Timer::TimerChecker* t = timers();
    if (!t) return false;
    // A run whose counter is gone has no time left.
    return t->CheckTimer(timer.TimerGuid, timer.Timer).value_or(true);
}

void IncendentChecker::CheckTimer() {
    auto& started = state().GetStarted();
    for (std::size_t i = started.size(); i-- > 0;)
        if (CheckFailTimer(*started[i]) && !started[i]->Properties->Timer->Cost) FailIncendent(i);
}

void IncendentChecker::FailIncendent(std::size_t index) {
    auto& started = state().GetStarted();
    if (index >= started.size()) return;
    std::shared_ptr<Incendent> quest = started[index];
    lowerRepeats(*quest);
    removeTimers(*quest);
    putByName(state().GetFailed(), quest);
    started.erase(started.begin() + std::ptrdiff_t(index));
    WorldEvents::EventCompleteQuest();
}

void IncendentChecker::FailIncendent(std::string_view name) {
    auto& started = state().GetStarted();
    for (std::size_t i = 0; i < started.size(); ++i)
        if (started[i]->Name == name) {
            std::shared_ptr<Incendent> quest = started[i];
            lowerRepeats(*quest);
            removeTimers(*quest);
            putByName(state().GetFailed(), quest);
            started.erase(started.begin() + std::ptrdiff_t(i));
            CheckStarts();
            WorldEvents::EventCompleteQuest();
            return;
        }
}

void IncendentChecker::SaveIncendents() {
    CurrentIncendentsCollection::SaveCurrentIncendents();
    Timer::TimerChecker::Save();
}

void IncendentChecker::NewGame(int slot) {
    CurrentIncendentsCollection::Current().ClearSlot(slot);
    Timer::TimerCollection& t = Timer::TimerChecker::Timers();
    if (slot >= 0 && slot < Timer::TimerCollection::kSlots) {
        t.Timers[std::size_t(slot)].clear();
        t.GamestartTimers[std::size_t(slot)] = std::string(kEmptyGuid);
    }
    // The island already running counts the new game's time from now.
    if (Timer::TimerChecker* running = Timer::TimerChecker::Instance()) running->AddGameStartTimer();
    // The next read takes the table afresh, with its initial counters.
    IncendentConfigCollection::SetShared(nullptr);
}

void IncendentChecker::scheduleProgress(const Incendent& quest) {
    m_progress.push_back({quest.Name, m_gameTime + kProgressDelay});
}

void IncendentChecker::showProgress(const std::string& name) {
    Incendent* quest = CurrentIncendentsCollection::Find(state().GetStarted(), name);
    if (!quest || quest->Completes.size() != 1 || quest->Completes.front().Actions.empty()) return;
    const Action& first = *quest->Completes.front().Actions.front();
    if (first.Amount <= 1) return;
    const float count = countedAmount(first, *quest);
    Events::instance().Raise(EventQuestUpdated{quest, int(count)});
    QuestWorld::Current().Toast(CheckPlacers(first, first.Text) + ": " + numberText(count) + " / " +
                                numberText(first.Amount));
}

} // namespace Verdane::Incendent
