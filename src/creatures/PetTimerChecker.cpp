/*
 * Runs the resurrection countdowns of the current slot's pets. A death event adds a timer, Update
 * checks the list about once a second, and a timer is deleted only after its creature was brought
 * back. Clock, slot, creature table and resurrection are reached through replaceable services,
 * while the timers are loaded from and saved to ParseObjects. Awake has to come first, as it fills
 * in the services and loads the timers.
 */
#include "creatures/PetTimerChecker.h"

#include "creatures/NPCCollection.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetSurroundings.h"
#include "base/CurrentSlot.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

engine::Ref<PetTimerChecker> PetTimerChecker::s_instance;

namespace {

/// The date the network clock reads without a server's answer: a timer started then ends at
/// the first check that has network time.
engine::DateTime baseDate() {
    return engine::DateTime::fromParts(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}

// Fills just the empty services, so a caller may replace one and keep the game's own for the rest.
PetTimerChecker::Services withDefaults(PetTimerChecker::Services s) {
    if (!s.now) s.now = GameNetworkNow;
    if (!s.currentSlot) s.currentSlot = [] { return CurrentSlot::Get(); };
    if (!s.creature)
        s.creature = [](std::string_view name) -> const NPCTemplate* {
            const auto table = ParseObjects::instance().npcs();
            return table ? table->GetTemplateByName(name) : nullptr;
        };
    if (!s.resurrect)
        s.resurrect = [](const NPCTemplate& creature) {
            // Away from an island the collection cannot bring it back: the timer waits.
            if (!PetSurroundings::Current().IslandLoaded()) return false;
            PetKeeper::Instance().petCollection.Resurrect(creature);
            return true;
        };
    return s;
}

} // namespace

void PetTimerChecker::SetServices(Services services) {
    m_services = withDefaults(std::move(services));
}

void PetTimerChecker::Awake() {
    s_instance = engine::Ref<PetTimerChecker>(this);
    // withDefaults always sets the clock, so an empty one means SetServices has not been called;
    // services installed before Awake are kept.
    if (!m_services.now) m_services = withDefaults(std::move(m_services));
    LoarTimers();
}

void PetTimerChecker::OnEnable() {
    Events::instance().AddListener<EventTamePetDie>(this, &PetTimerChecker::onPetDie);
}

void PetTimerChecker::OnDestroy() {
    Events::instance().RemoveListener<EventTamePetDie>(this, &PetTimerChecker::onPetDie);
    Save();
    // Cleared only if it still points here, so a checker that has since taken over stays
    // reachable.
    if (s_instance.get() == this) s_instance = {};
}

void PetTimerChecker::LoarTimers() {
    Timers = ParseObjects::instance().TimerResPetCollection();
    if (!Timers) Timers = std::make_shared<PetResurrectionTimersCollection>();
    Timers->Normalise();
}

void PetTimerChecker::Save() {
    if (Timers) ParseObjects::instance().TimerResPetCollection(Timers);
}

void PetTimerChecker::OnApplicationPause(bool) {
    Save();
}

void PetTimerChecker::OnApplicationQuit() {
    Save();
}

void PetTimerChecker::Update() {
    m_untilCheck -= engine().time().unscaledDeltaTime();
    if (m_untilCheck > 0) return;
    // The countdown restarts at 1 and drops the overshoot: with frames of 0.4 s it goes 0.6, 0.2,
    // -0.2, so checks come every 1.2 s. One very long frame still gives a single check.
    m_untilCheck = 1;
    CheckTimers();
}

engine::DateTime PetTimerChecker::now() const {
    const auto t = m_services.now ? m_services.now() : std::nullopt;
    return t ? *t : baseDate();
}

PetResurrectionTimersCollection::Slot* PetTimerChecker::currentList() {
    return Timers && m_services.currentSlot ? Timers->SlotList(m_services.currentSlot()) : nullptr;
}

const PetResurrectionTimersCollection::Slot* PetTimerChecker::currentList() const {
    return Timers && m_services.currentSlot ? std::as_const(*Timers).SlotList(m_services.currentSlot())
                                            : nullptr;
}

const PetRessurectionTimer* PetTimerChecker::FindTimer(std::string_view name) const {
    if (const auto* list = currentList())
        for (const PetRessurectionTimer& t : *list)
            if (t.DinoName == name) return &t;
    return nullptr;
}

const PetRessurectionTimer* PetTimerChecker::AddTimer(const NPCTemplate* creature) {
    if (!creature) return nullptr;
    auto* list = currentList();
    if (!list) return nullptr;
    // A running timer is returned unchanged, so a repeated death event does not extend the wait.
    if (const PetRessurectionTimer* running = FindTimer(creature->name)) return running;
    // A NaN, infinite or negative ResTime counts as 0 seconds; such a timer is due as soon as the
    // clock has moved past its start.
    const float seconds =
        std::isfinite(creature->tame.ResTime) ? std::max(0.0f, creature->tame.ResTime) : 0.0f;
    list->push_back({now().addSeconds(seconds), creature->name});
    // The pointer leads into the slot's vector: adding or deleting a timer there can invalidate
    // it, so use it at once and do not store it.
    return &list->back();
}

void PetTimerChecker::onPetDie(const EventTamePetDie& e) {
    AddTimer(e.Template);
}

void PetTimerChecker::CheckTimers() {
    const auto* list = currentList();
    if (!list || list->empty()) return;
    // Asks the service directly, not now(), so that a missing network time ends the check instead
    // of being replaced by the base date.
    const auto t = m_services.now ? m_services.now() : std::nullopt;
    if (!t) return;
    // Names first: a resurrection raises messages whose listeners may touch the timers.
    std::vector<std::string> due;
    // The comparison is strict: a timer ending at 12:00:00 is still running at exactly 12:00:00.
    for (const PetRessurectionTimer& timer : *list)
        if (*t > timer.EndTime) due.push_back(timer.DinoName);
    // A creature that cannot come back now keeps its timer for a later check.
    for (const std::string& name : due)
        if (const NPCTemplate* creature = m_services.creature(name);
            creature && m_services.resurrect(*creature))
            DeleteTimer(name);
}

double PetTimerChecker::LeftTime(const NPCTemplate& creature) {
    // Asking has a side effect: without a running timer this starts one, so a ResTime of 3600
    // first reads 3600 and half an hour later 1800. With no valid slot the answer is 0.
    const PetRessurectionTimer* timer = AddTimer(&creature);
    return timer ? timer->EndTime.secondsSince(now()) : 0.0;
}

void PetTimerChecker::DeleteTimer(std::string_view name) {
    if (auto* list = currentList())
        std::erase_if(*list, [&](const PetRessurectionTimer& t) { return t.DinoName == name; });
}
