/*
 * Turns the producers' plain descriptions into typed records, keeps the useful ones in the current
 * slot's list and decides when the log is pruned and saved. A description passes through
 * MakeRecord, then either straight to AddAction or through a waiting queue that Update drains by
 * frame number. The log, the relevance test and the change counter are shared by the whole
 * program, while the queue and the save timer belong to the component. Code that removes records
 * from a slot must raise the counter, because an index built over the records relies on it.
 */
#include "quests/AtomicActionChecker.h"

#include "core/BuildSettings.h"
#include "core/MyDebug.h"
#include "core/MyNetworkTime.h"
#include "base/CurrentSlot.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace Verdane::Incendent {

namespace {

// The default test keeps everything, so g_relevance is never null and callers need no check.
IncendentRelevance g_keepAll;
IncendentRelevance* g_relevance = &g_keepAll;
std::shared_ptr<AtomicActionsLog> g_log;
// CurrentSlotActions returns a reference, so its empty answer must be an object that outlives the
// call.
const AtomicActionsLog::Slot g_noSlot;

// Gives null when no valid slot is chosen, which callers treat as nothing to do. Asking for a
// valid slot may read the log file, since it goes through Log.
AtomicActionsLog::Slot* currentSlot() {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= AtomicActionsLog::kSlots) return nullptr;
    return &AtomicActionChecker::Log().AtomicActionsSlot[std::size_t(slot)];
}

template <class K> std::unique_ptr<K> named(const std::string& name, float amount) {
    auto k = std::make_unique<K>();
    k->Name = name;
    k->Amount = amount;
    return k;
}
// Leaves Amount out, for the from and with entities, which are given a name only.
template <class K> std::unique_ptr<K> named(const std::string& name) {
    auto k = std::make_unique<K>();
    k->Name = name;
    return k;
}

Currency currencyNamed(const std::string& name) {
    for (const auto& e : xmlEnumNames(Currency{}))
        if (e.name == name) return e.value;
    return Currency::GOLD; // "Gold", the shop's payment
}

// Compares against the listed values instead of casting the number, so a number that matches no
// weapon type becomes None rather than an enum value without a name.
WeaponType weaponOf(int type) {
    for (const auto& e : xmlEnumNames(WeaponType{}))
        if (static_cast<int>(e.value) == type) return e.value;
    return WeaponType::None;
}

// The concrete class carries the kind of thing, and only items and currencies get a subtype as
// well. None yields null, so the record simply has no what.
WhatPtr makeWhat(const PlayerAction& a) {
    using W = PlayerAction::What;
    switch (a.whatKind) {
    case W::Item: {
        auto w = named<ActionEntityWhatItem>(a.what, a.amount);
        w->Subtype = weaponOf(a.whatType);
        return w;
    }
    case W::Currency: {
        auto w = named<ActionEntityWhatCurrency>(a.what, a.amount);
        w->Subtype = currencyNamed(a.what);
        return w;
    }
    case W::Creature:
        return named<ActionEntityWhatDino>(a.what, a.amount);
    case W::Building:
        return named<ActionEntityWhatBuilding>(a.what, a.amount);
    case W::Resource:
        return named<ActionEntityWhatResBase>(a.what, a.amount);
    case W::Quest:
        return named<ActionEntityWhatIncendent>(a.what, a.amount);
    case W::Offer:
        return named<ActionEntityWhatOffer>(a.what, a.amount);
    case W::GoldGacha:
        return named<ActionEntityWhatGoldGacha>(a.what, a.amount);
    case W::CrystalGacha:
        return named<ActionEntityWhatCrystalGacha>(a.what, a.amount);
    case W::DailyReward:
        return named<ActionEntityWhatDailyReward>(a.what, a.amount);
    case W::InventorySlot:
        return named<ActionEntityWhatInventorySlot>(a.what, a.amount);
    case W::Button:
        return named<ActionEntityWhatButton>(a.what, a.amount);
    case W::None:
        break;
    }
    return nullptr;
}

FromPtr makeFrom(const PlayerAction& a) {
    using F = PlayerAction::From;
    switch (a.from) {
    case F::None:
        // A name without a kind still makes a plain base entity; only when the name is empty too
        // is there no from part. The other cases create an entity even if its name is empty.
        return a.fromName.empty() ? nullptr : named<ActionEntityWhereFrom>(a.fromName);
    case F::Craft:
        return named<ActionEntityWhereFromCraft>(a.fromName);
    case F::Take:
        return named<ActionEntityWhereFromTake>(a.fromName);
    case F::Shop:
        return named<ActionEntityWhereFromShop>(a.fromName);
    case F::Offer:
        return named<ActionEntityWhereFromOffer>(a.fromName);
    case F::Quest:
        return named<ActionEntityWhereFromIncendent>(a.fromName);
    case F::GoldGacha:
        return named<ActionEntityWhereFromGoldGacha>(a.fromName);
    case F::CrystalGacha:
        return named<ActionEntityWhereFromCrystalGacha>(a.fromName);
    case F::Resource:
        return named<ActionEntityWhereFromResBase>(a.fromName);
    case F::Creature:
        return named<ActionEntityWhereFromDino>(a.fromName);
    case F::DailyReward:
        return named<ActionEntityWhereFromDailyReward>(a.fromName);
    }
    return nullptr;
}

WithPtr makeWith(const PlayerAction& a) {
    using W = PlayerAction::With;
    switch (a.withKind) {
    case W::None: return nullptr;
    case W::Currency: {
        auto w = named<ActionEntityWhereWithCurrency>(a.with);
        w->Subtype = currencyNamed(a.with);
        return w;
    }
    case W::Instrument: {
        auto w = named<ActionEntityWhereWithInstrument>(a.with);
        w->Subtype = weaponOf(a.withType);
        return w;
    }
    case W::Creature: return named<ActionEntityWhereWithDino>(a.with);
    }
    return nullptr;
}

template <class K> std::unique_ptr<AtomicAction> withWhat(const PlayerAction& a) {
    auto k = std::make_unique<K>();
    k->What = makeWhat(a);
    return k;
}

} // namespace

// The file is read once, on the first call. The loader hands back a log even when the file cannot
// be read, and has already reported the error, so the result can be dereferenced without a test.
AtomicActionsLog& AtomicActionChecker::Log() {
    if (!g_log) {
        AtomicActionsLog::Read read = AtomicActionsLog::LoadFromPersistentData();
        g_log = std::move(read.log);
    }
    return *g_log;
}

const AtomicActionsLog::Slot& AtomicActionChecker::CurrentSlotActions() {
    const AtomicActionsLog::Slot* slot = currentSlot();
    return slot ? *slot : g_noSlot;
}

// Nothing is saved here, so records added since the last save are lost, and references taken
// earlier from Log or CurrentSlotActions must not be used afterwards.
void AtomicActionChecker::ResetLog() {
    g_log.reset();
    ++s_changes;
}

void AtomicActionChecker::Init(IncendentRelevance* checker) {
    // The test is not owned, so whoever installed one has to call this with null before destroying
    // it.
    g_relevance = checker ? checker : &g_keepAll;
}

void AtomicActionChecker::AddAction(std::unique_ptr<AtomicAction> act, bool manualTrigger) {
    if (!act || !GameActive) return;
    // The true marks a fresh record; Cleanup asks again with false, so a record accepted here can
    // still be pruned later.
    if (!g_relevance->IsValuableAction(*act, true)) return;
    AtomicActionsLog::Slot* slot = currentSlot();
    if (!slot) return;
    // A full slot first lets go of what no quest needs; only then does the oldest record go.
    if (slot->size() >= AtomicActionsLog::kMaxRecordsPerSlot) Cleanup();
    // If the slot is still full after the cleanup, Append drops the oldest record. That removal is
    // counted here because Append does not touch the counter. The slot pointer stays valid, as
    // Cleanup replaces the list's contents and not the list itself.
    if (slot->size() >= AtomicActionsLog::kMaxRecordsPerSlot) ++s_changes;
    Log().Append(CurrentSlot::Get(), std::move(act));
    if (!manualTrigger) newActionAdded = true;
}

void AtomicActionChecker::AddActionDelayed(std::unique_ptr<AtomicAction> act) {
    if (!act || !GameActive) return;
    // At the limit the longest-waiting record goes in at once, whatever its due frame, so the
    // queue stays bounded and nothing is discarded for lack of room.
    if (int(m_waiting.size()) >= kMaxDelayed) addDue(m_waiting.front()), m_waiting.erase(m_waiting.begin());
    newActionAdded = false;
    ++delayedCalls;
    // The count already includes this record. With nothing waiting at frame 100, two records
    // queued in that frame fall due at 102 and 104.
    m_waiting.push_back({std::move(act), m_frame + 2LL * delayedCalls});
}

// Each queued record must pass through here exactly once to keep delayedCalls in step with the
// queue. When the last one lands the flag is raised even if AddAction dropped that record. The
// count is held at zero because Start may have reset it.
void AtomicActionChecker::addDue(Waiting& w) {
    AddAction(std::move(w.act), false);
    if (--delayedCalls <= 0) {
        delayedCalls = 0;
        newActionAdded = true;
    }
}

void AtomicActionChecker::Update() {
    ++m_frame;
    // In the order queued: a record whose frame has come goes in, the others wait.
    for (std::size_t i = 0; i < m_waiting.size();) {
        if (m_waiting[i].dueFrame > m_frame) {
            ++i;
            continue;
        }
        Waiting w = std::move(m_waiting[i]);
        // The entry is moved out and erased before it is added, so the queue is already consistent
        // when addDue runs. The index stays put because the next entry has slid into this place.
        m_waiting.erase(m_waiting.begin() + std::ptrdiff_t(i));
        addDue(w);
    }
    m_sinceSave += engine().time().deltaTime();
    // With a period of 30 * 60, a save comes after 1800 seconds of game time. The timer restarts
    // from zero, so any excess is dropped.
    if (m_sinceSave >= kSavePeriod) {
        m_sinceSave = 0;
        SaveLog();
    }
}

void AtomicActionChecker::Cleanup() {
    if (!GameActive) return;
    AtomicActionsLog::Slot* slot = currentSlot();
    if (!slot) return;
    const bool debug = BuildSettings::isDebug && AreaExtensions::Enabled(MyDebug::Area::actionChecker);
    if (debug)
        MyDebug::Log("----- Start clearing ---- old: " + std::to_string(slot->size()),
                     MyDebug::Area::actionChecker);
    // Survivors are moved to a new list in their old order. The moved-from entries stay in the
    // slot as nulls, so its size is still the old count when the two sizes are compared below.
    AtomicActionsLog::Slot kept;
    kept.reserve(slot->size());
    for (auto& a : *slot) {
        if (g_relevance->IsValuableAction(*a, false))
            kept.push_back(std::move(a));
        else if (debug)
            MyDebug::Log("Removing old action: " + a->ToString(), MyDebug::Area::actionChecker);
    }
    if (kept.size() != slot->size()) ++s_changes;
    *slot = std::move(kept);
    if (debug)
        MyDebug::Log("----- End clearing ---- new: " + std::to_string(slot->size()),
                     MyDebug::Area::actionChecker);
}

// Only the records go; the slot's next number is left alone, so later records continue the
// sequence instead of reusing old numbers. The file changes at the next save.
void AtomicActionChecker::ClearLog(int slot) {
    if (slot < 0 || slot >= AtomicActionsLog::kSlots) return;
    Log().AtomicActionsSlot[std::size_t(slot)].clear();
    ++s_changes;
}

void AtomicActionChecker::SaveLog() {
    // If the log was never loaded there is nothing new to write, and loading it just to save it
    // would be pointless.
    if (!g_log) return;
    // What no quest can use any more is not carried into the file.
    Cleanup();
    // Saving can itself remove records from the log in memory, such as the AtomicTime ones.
    // Counting starts after Cleanup, which has already counted its own removals.
    std::size_t before = 0, after = 0;
    for (const auto& slot : g_log->AtomicActionsSlot) before += slot.size();
    AtomicActionsLog::SaveCurrentIncendents(g_log.get());
    for (const auto& slot : g_log->AtomicActionsSlot) after += slot.size();
    if (after != before) ++s_changes;
}

void AtomicActionChecker::LoadActions() {
    Log();
}

// Fills only the parts the kind has: a button press gets a what, while entering and leaving carry
// nothing extra. A kind that matches no case gives null, which both add functions ignore.
std::unique_ptr<AtomicAction> AtomicActionChecker::MakeRecord(const PlayerAction& a) {
    using K = PlayerAction::Kind;
    std::unique_ptr<AtomicAction> r;
    switch (a.kind) {
    case K::Get: {
        auto k = std::make_unique<AtomicGet>();
        k->What = makeWhat(a);
        k->From = makeFrom(a);
        k->With = makeWith(a);
        r = std::move(k);
        break;
    }
    case K::Use: {
        auto k = std::make_unique<AtomicUse>();
        k->What = makeWhat(a);
        k->From = makeFrom(a);
        r = std::move(k);
        break;
    }
    case K::Spend: {
        auto k = std::make_unique<AtomicSpend>();
        k->What = makeWhat(a);
        k->From = makeFrom(a);
        r = std::move(k);
        break;
    }
    case K::Destruction: {
        auto k = std::make_unique<AtomicDestruction>();
        k->What = makeWhat(a);
        k->With = makeWith(a);
        r = std::move(k);
        break;
    }
    case K::Implement: {
        auto k = std::make_unique<AtomicImplement>();
        k->What = makeWhat(a);
        k->With = makeWith(a);
        r = std::move(k);
        break;
    }
    case K::Button:
        r = withWhat<AtomicButton>(a);
        break;
    case K::Accustom:
        r = withWhat<AtomicAccustom>(a);
        break;
    case K::CallPet:
        r = withWhat<AtomicCallPet>(a);
        break;
    case K::Resurrect:
        r = withWhat<AtomicResurrect>(a);
        break;
    case K::Enter:
        r = std::make_unique<AtomicEnter>();
        break;
    case K::Exit:
        r = std::make_unique<AtomicExit>();
        break;
    }
    // Only a placed description gets a position and a time; otherwise the record keeps its
    // defaults. Without a started network clock the time is the start of 1900 in UTC, so it does
    // not pass for a recent one.
    if (r && a.placed) {
        r->Position = {a.x, a.z};
        if (MyNetworkTime* clock = MyNetworkTime::Started())
            r->Time = clock->GetTimeUTC();
        else
            r->Time = engine::DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    }
    return r;
}

void AtomicActionChecker::AddAction(const PlayerAction& action) {
    if (GameActive) AddAction(MakeRecord(action), false);
}

void AtomicActionChecker::AddActionDelayed(const PlayerAction& action) {
    if (GameActive) AddActionDelayed(MakeRecord(action));
}

void AtomicActionChecker::Awake() {
    s_instance = this;
    PlayerActionLog::Install(this);
}

void AtomicActionChecker::Start() {
    // Reading the log now spares the first recorded action the file access.
    LoadActions();
    delayedCalls = 0;
    m_sinceSave = 0;
}

void AtomicActionChecker::OnApplicationQuit() {
    SaveLog();
}

void AtomicActionChecker::OnDestroy() {
    // Records still waiting belong to the game being left; they land before the log goes.
    for (Waiting& w : m_waiting)
        addDue(w);
    m_waiting.clear();
    // Leaving the island keeps what was logged since the last slot save (the exit record).
    SaveLog();
    // If another instance has already taken over in its Awake, this one must not remove that newer
    // registration.
    if (s_instance == this) {
        s_instance = nullptr;
        PlayerActionLog::Install(nullptr);
    }
}

} // namespace Verdane::Incendent
