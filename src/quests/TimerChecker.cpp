/*
 * Keeps the second counters of the save slots in one collection that is loaded at first use and
 * shared by the whole process. Start loads it and renews the current slot's game-start counter,
 * Update turns frame time into whole ticks, and pausing, resuming or quitting saves. Additions,
 * removals and lookups go through slotTimers, so they reach only the slot that is current at the
 * time of the call. Changes stay in memory until the next Save.
 */
#include "quests/TimerChecker.h"

#include "services/AdsFrontEnd.h"
#include "quests/Incendent.h"
#include "quests/QuestSideFile.h"

#include "base/CurrentSlot.h"
#include "base/LoadSaveHelper.h"
#include "base/NetworkNow.h"

#include "engine/app/Engine.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace Verdane::Timer {

namespace {

std::unique_ptr<TimerCollection> g_timers;

// Holds the replaceable number source in a function-local static, built at first use.
// SetGuidSource assigns through the returned reference, and what it gives must be callable, since
// newGuid calls it unchecked.
std::function<std::uint64_t()>& guidSource() {
    static std::function<std::uint64_t()> next = [] {
        static std::mt19937_64 rng{std::random_device{}()};
        return rng();
    };
    return next;
}

/// A version-4 GUID in its usual text form.
std::string newGuid() {
    // The top four bits of the third group become 4, the version; below, the top two bits of the
    // fourth become binary 10, so that group starts with 8, 9, a or b. Each GUID takes two
    // numbers, high half first.
    const std::uint64_t hi = (guidSource()() & ~0xF000ull) | 0x4000ull;
    const std::uint64_t lo = (guidSource()() & ~(0xC000ull << 48)) | (0x8000ull << 48);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08llx-%04llx-%04llx-%04llx-%012llx", (unsigned long long)(hi >> 32),
                  (unsigned long long)((hi >> 16) & 0xFFFF), (unsigned long long)(hi & 0xFFFF),
                  (unsigned long long)(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFull));
    return buf;
}

} // namespace

// Makes slot numbers 0 to 2 valid indexes in both vectors, which later code relies on. Too long a
// list loses its oldest entries from the front: of 10003 counters the first 3 go.
void TimerCollection::Normalize() {
    Timers.resize(kSlots);
    for (auto& slot : Timers)
        if (slot.size() > kMaxTimersPerSlot)
            slot.erase(slot.begin(), slot.end() - std::ptrdiff_t(kMaxTimersPerSlot));
    GamestartTimers.resize(kSlots, std::string(Incendent::kEmptyGuid));
}

TimerCollection& TimerChecker::Timers() {
    if (!g_timers) {
        auto read = Incendent::ReadQuestSideFile<TimerCollection>(TimerCollection::kFileName,
                                                                  TimerCollection::xmlType,
                                                                  TimerCollection::kMaxFileBytes);
        g_timers = std::make_unique<TimerCollection>(read.record ? std::move(*read.record) : TimerCollection{});
        g_timers->Normalize();
        // Save does nothing while g_timers is null, so this must follow the assignment, and it
        // follows Normalize so that the new file has its slots. A file that is present but gives
        // no record is not rewritten here.
        if (read.missing) Save();
    }
    return *g_timers;
}

void TimerChecker::Save() {
    if (g_timers) LoadSaveHelper::SaveWithBackup(TimerCollection::xmlType, *g_timers, TimerCollection::kFileName);
}

void TimerChecker::ResetTimers() {
    g_timers.reset();
}

void TimerChecker::SetGuidSource(std::function<std::uint64_t()> next) {
    guidSource() = std::move(next);
}

std::vector<TimerDataModel>* TimerChecker::slotTimers() const {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= TimerCollection::kSlots) return nullptr;
    return &Timers().Timers[std::size_t(slot)];
}

std::string TimerChecker::AddTimer() {
    std::vector<TimerDataModel>* list = slotTimers();
    if (!list) return std::string(Incendent::kEmptyGuid);
    TimerDataModel t;
    t.StartTime = GameNetworkNow().value_or(engine::DateTime{});
    t.Guid = newGuid();
    // New counters go to the back, so the front one is the oldest and makes room at the limit.
    if (list->size() >= TimerCollection::kMaxTimersPerSlot) list->erase(list->begin());
    list->push_back(t);
    return t.Guid;
}

void TimerChecker::RemoveTimer(const std::string& guid) {
    if (std::vector<TimerDataModel>* list = slotTimers()) {
        auto it = std::find_if(list->begin(), list->end(), [&](const TimerDataModel& t) { return t.Guid == guid; });
        if (it != list->end()) list->erase(it);
    }
}

// The empty GUID means no counter, so it matches nothing, even a stored record. The pointer goes
// into the slot's vector: adding or removing a counter can invalidate it.
const TimerDataModel* TimerChecker::GetTimer(const std::string& guid) const {
    const std::vector<TimerDataModel>* list = slotTimers();
    if (!list || guid == Incendent::kEmptyGuid) return nullptr;
    for (const TimerDataModel& t : *list)
        if (t.Guid == guid) return &t;
    return nullptr;
}

void TimerChecker::ZeroTimer(const std::string& guid) {
    if (auto* t = const_cast<TimerDataModel*>(GetTimer(guid))) t->Ticks = 0;
}

std::optional<bool> TimerChecker::CheckTimer(const std::string& guid, float seconds) const {
    const TimerDataModel* t = GetTimer(guid);
    if (!t) return std::nullopt;
    // Strictly more: for 60 seconds, 60 ticks give false and 61 give true.
    return t->Ticks > seconds;
}

float TimerChecker::LeftTime(const std::string& guid, float seconds) const {
    const TimerDataModel* t = GetTimer(guid);
    // Goes below zero once the time is over: 75 ticks against 60 seconds give -15.
    return t ? seconds - t->Ticks : 0.f;
}

float TimerChecker::ProceedTimer(const std::string& guid, float ifMissing) const {
    const TimerDataModel* t = GetTimer(guid);
    return t ? t->Ticks : ifMissing;
}

const TimerDataModel* TimerChecker::GameStartTimer() const {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= TimerCollection::kSlots) return nullptr;
    return GetTimer(Timers().GamestartTimers[std::size_t(slot)]);
}

void TimerChecker::AddGameStartTimer() {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= TimerCollection::kSlots) return;
    std::string& guid = Timers().GamestartTimers[std::size_t(slot)];
    // The old counter goes first, so restarts do not pile up counters in the list. The reference
    // stays valid, since RemoveTimer and AddTimer change the counter lists and not
    // GamestartTimers.
    RemoveTimer(guid);
    guid = AddTimer();
}

bool TimerChecker::CheckInitStartTimer() const {
    return GameStartTimer() != nullptr;
}

void TimerChecker::Tick() {
    if (std::vector<TimerDataModel>* list = slotTimers())
        for (TimerDataModel& t : *list)
            t.Ticks += 1;
}

void TimerChecker::ClearSlot(int slot) {
    if (slot < 0 || slot >= TimerCollection::kSlots) return;
    Timers().Timers[std::size_t(slot)].clear();
    // Cleared together with the list, so the slot does not keep the GUID of a counter that is
    // gone.
    Timers().GamestartTimers[std::size_t(slot)] = std::string(Incendent::kEmptyGuid);
}

void TimerChecker::Awake() {
    s_instance = this;
}

void TimerChecker::Start() {
    Timers();
    m_sinceTick = 0;
    AddGameStartTimer();
}

void TimerChecker::Update() {
    // Real time: the counters go on while a window has paused the game.
    m_sinceTick += engine().time().unscaledDeltaTime();
    // A loop, because a slow frame can span several seconds: 2.5 gathered seconds give two ticks
    // and leave 0.5 for later frames.
    while (m_sinceTick >= 1.0) {
        m_sinceTick -= 1.0;
        Tick();
    }
}

void TimerChecker::OnApplicationPause(bool paused) {
    Save();
    // The ads get no engine callbacks of their own; time away must not count toward their pacing.
    AdsFrontEnd::Current().OnPause(paused);
}

void TimerChecker::OnApplicationQuit() {
    Save();
}

void TimerChecker::OnDestroy() {
    // Another instance may have woken since and must stay registered.
    if (s_instance == this) s_instance = nullptr;
}

} // namespace Verdane::Timer
