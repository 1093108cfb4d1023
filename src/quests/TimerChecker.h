#pragma once

#include "quests/TimerCollection.h"

#include "engine/objects/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Verdane::Timer {

/// The second counters of timed quests and timed conditions, per save slot. Every second of
/// real time while the island's quest scene is loaded (also while a window pauses the game)
/// each counter of the current slot goes up by one; other slots' counters stand. Entering an
/// island restarts the slot's game-start counter. Main thread only.
class TimerChecker : public engine::Component {
public:
    static TimerChecker* Instance() { return s_instance; }

    /// A new counter in the current slot (now, 0 ticks, a new GUID); the empty GUID outside the
    /// slots.
    std::string AddTimer();
    void RemoveTimer(const std::string& guid);
    const TimerDataModel* GetTimer(const std::string& guid) const;
    void ZeroTimer(const std::string& guid);
    /// None without that counter; else whether it has counted more than `seconds`.
    std::optional<bool> CheckTimer(const std::string& guid, float seconds) const;
    /// `seconds` minus the ticks; a missing counter has run out (0 left).
    float LeftTime(const std::string& guid, float seconds) const;
    /// The ticks; a missing counter counts as run out, so `ifMissing` is given back.
    float ProceedTimer(const std::string& guid, float ifMissing = 0) const;
    /// Replaces the slot's game-start counter by a new one at 0.
    void AddGameStartTimer();
    bool CheckInitStartTimer() const;
    /// The slot's game-start counter, or none.
    const TimerDataModel* GameStartTimer() const;
    /// One second: every counter of the current slot counts it.
    void Tick();
    /// Empties the current slot's counters (a new game).
    void ClearSlot(int slot);

    /// The counters of the run, read from "timers.xml" (or its old copy) at first use.
    static TimerCollection& Timers();
    /// Writes them through the checked temp-and-rename file.
    static void Save();
    /// Forgets the loaded counters, so the next use reads the file again.
    static void ResetTimers();
    /// Where new GUIDs come from (tests give a seeded one).
    static void SetGuidSource(std::function<std::uint64_t()> next);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    std::vector<TimerDataModel>* slotTimers() const;
    static inline TimerChecker* s_instance = nullptr;
    double m_sinceTick = 0;
};

} // namespace Verdane::Timer
