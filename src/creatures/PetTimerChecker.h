#pragma once

#include "creatures/PetResurrectionTimersCollection.h"
#include "base/NetworkNow.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

struct NPCTemplate;
struct EventTamePetDie;

/// The pets' resurrection timers of the current slot, on network time. A pet that leaves by the
/// death path gets a timer of its creature's `ResTime`; once network time passes its end the
/// creature comes back at full HP. The timers stand still until the network clock has settled
/// with a server's answer, and a timer whose creature cannot come back yet (no island) waits for
/// a later check rather than being dropped. Checks run every second of real time, paused or not;
/// the file is written on pause, resume, quit and when the service goes with its scene.
class PetTimerChecker : public engine::Component {
public:
    /// What the timers need of the game; each empty one takes the game's own.
    struct Services {
        NetworkNow now;
        /// The current save slot; outside 0..2 there are no timers.
        std::function<int()> currentSlot;
        /// The creature of the table with that name; none when the table has none.
        std::function<const NPCTemplate*(std::string_view)> creature;
        /// Brings the owned creature back at full HP; false when that cannot happen now.
        std::function<bool(const NPCTemplate&)> resurrect;
    };

    static PetTimerChecker* Instance() { return s_instance.get(); }

    /// Replaces the services (tests); the defaults stay for those left empty.
    void SetServices(Services services);

    /// Starts the creature's timer in the current slot unless one runs; the slot's timer of that
    /// creature either way, none for no creature or no slot.
    const PetRessurectionTimer* AddTimer(const NPCTemplate* creature);
    /// Resurrects every creature whose timer has ended; nothing without settled network time.
    void CheckTimers();
    /// Seconds until the creature comes back (negative once past); starts a full timer for a
    /// creature that has none.
    double LeftTime(const NPCTemplate& creature);
    /// The current slot's timer of that creature; none without.
    const PetRessurectionTimer* FindTimer(std::string_view name) const;
    void DeleteTimer(std::string_view name);
    /// Hands the timers to the registry, which writes the file.
    void Save();
    void LoarTimers();

    std::shared_ptr<PetResurrectionTimersCollection> Timers;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void onPetDie(const EventTamePetDie& e);
    PetResurrectionTimersCollection::Slot* currentList();
    const PetResurrectionTimersCollection::Slot* currentList() const;
    /// Network time now, or the clock's base date while there is none.
    engine::DateTime now() const;

    Services m_services;
    float m_untilCheck = 1;
    static engine::Ref<PetTimerChecker> s_instance;
};
