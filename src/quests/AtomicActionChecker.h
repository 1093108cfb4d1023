#pragma once

#include "quests/AtomicActionsLog.h"
#include "base/PlayerActionLog.h"

#include "engine/objects/Component.h"

#include <memory>
#include <vector>

namespace Verdane::Incendent {

/// Whether some quest can still count a record; `fresh` marks a record just made. The quest
/// engine installs itself; until it exists every record is worth keeping.
class IncendentRelevance {
public:
    virtual ~IncendentRelevance() = default;
    virtual bool IsValuableAction(const AtomicAction& /*action*/, bool /*fresh*/) { return true; }
};

/// The action log: the one entry through which every producer reports what the player did. It
/// keeps, per save slot, the records some quest may count, raises the new-record flag that wakes
/// the quest engine, prunes what no quest needs, and writes the log file every 30 minutes of game
/// time, on quit and with every slot save. The component lives on the island's interface scenes;
/// the log it holds lives on for the whole run. Main thread only.
class AtomicActionChecker : public engine::Component, public PlayerActionLog {
public:
    static AtomicActionChecker* Instance() { return s_instance; }
    /// False until a game starts on an island; records are dropped meanwhile.
    static inline bool GameActive = false;
    /// Set when a record was kept; the quest engine reads and clears it on its tick.
    static inline bool newActionAdded = false;
    /// Seconds of game time between periodic saves.
    static constexpr float kSavePeriod = 30 * 60;
    /// Delayed records waiting at once; past it the oldest waiting one is added at once.
    static constexpr int kMaxDelayed = 256;

    int delayedCalls = 0;

    /// The producers' entry: drops the record before the game starts or when no quest can use it,
    /// else appends it to the current slot's list and, unless manualTrigger, raises the flag.
    static void AddAction(std::unique_ptr<AtomicAction> act, bool manualTrigger);
    /// Gathering's entry: the record is added 2 x (waiting records) frames later, so a hit's
    /// records reach the engine together; the flag is cleared meanwhile and set after the last.
    void AddActionDelayed(std::unique_ptr<AtomicAction> act);
    /// Keeps only the current slot's records that some quest can still use (after a claim).
    static void Cleanup();
    /// Empties the list of one slot (a new game in it).
    static void ClearLog(int slot);
    /// Writes the log file now.
    static void SaveLog();
    /// Takes the log from the log file, read on first use.
    static void LoadActions();
    /// The quest engine's relevance test (not owned); none goes back to keeping everything.
    static void Init(IncendentRelevance* checker);

    /// The log of the whole run, read from its file on first use.
    static AtomicActionsLog& Log();
    /// The current slot's records, oldest first; empty outside the slots.
    static const AtomicActionsLog::Slot& CurrentSlotActions();
    /// Forgets the loaded log, so the next use reads the file again (tests, a changed data folder).
    static void ResetLog();
    /// Grows whenever records leave a slot or a slot is replaced (appending alone leaves it), so an
    /// index of the records knows when to start over.
    static long long Changes() { return s_changes; }

    /// Builds the typed record of a producer's description, stamped with the network time.
    static std::unique_ptr<AtomicAction> MakeRecord(const PlayerAction& action);
    /// The producers' seam: the description becomes its record, gathering's through the delay.
    void AddAction(const PlayerAction& action) override;
    void AddActionDelayed(const PlayerAction& action) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct Waiting {
        std::unique_ptr<AtomicAction> act;
        long long dueFrame = 0;
    };
    void addDue(Waiting& w);

    static inline AtomicActionChecker* s_instance = nullptr;
    static inline long long s_changes = 0;
    std::vector<Waiting> m_waiting;
    long long m_frame = 0;
    float m_sinceSave = 0;
};

} // namespace Verdane::Incendent
