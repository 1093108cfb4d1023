#pragma once

#include "quests/ActionIndex.h"
#include "quests/AtomicActionChecker.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/Incendent.h"

#include "engine/objects/Component.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Verdane::Timer {
class TimerChecker;
}

namespace Verdane::Incendent {

/// The quest engine: once a second it fails started quests whose time ran out; after the log
/// has kept a new record it runs the start checks of the configured quests (two frames later)
/// and the completion checks of the started ones (four frames later). It starts quests (weighted
/// ones one per group and pass), completes them, pays their rewards through the payout path,
/// restarts repeatable ones and raises the quest messages. It is also the log's relevance test
/// and computes the progress and texts the quest screens show. Main thread only.
class IncendentChecker : public engine::Component, public IncendentRelevance {
public:
    using Records = ActionIndex::Records;
    static IncendentChecker* Instance() { return s_instance; }

    static constexpr std::string_view WHAT_PLACER = "{что}";
    static constexpr std::string_view FROM_PLACER = "{откуда}";
    static constexpr std::string_view WITH_PLACER = "{чем}";
    /// Seconds of game time between a record and its progress message.
    static constexpr float kProgressDelay = 0.5f;

    /// The time quests start by: the network clock, or its base date without one.
    static engine::DateTime Now();

    /// The timers it works with (not owned); none is the running scene's.
    void Init(Timer::TimerChecker* timerChecker);

    // Lifecycle ----------------------------------------------------------------------------
    /// Asks for one pass of checks: starts two frames later, completions four frames later.
    void CheckIncendents();
    void CheckStarts();
    void StartIncendent(std::shared_ptr<Incendent> quest);
    void CheckCompletes();
    void CompleteIncendent(std::size_t index);
    /// Fails the started quests whose time has run out (those whose time can be bought wait).
    void CheckTimer();
    bool CheckFailTimer(const Incendent& quest) const;
    void FailIncendent(std::size_t index);
    /// Fails the started quest of that name (the player gave up).
    void FailIncendent(std::string_view name);
    /// Pays and closes a completed, unclaimed quest of the current slot; false (and nothing done)
    /// for any other.
    bool ClaimReward(std::string_view name);

    // Paid services --------------------------------------------------------------------------
    /// One more run of the finished quest of that name for its repeat price (raised by its ratio
    /// afterwards); false when there is nothing to buy or the wallet is short.
    bool AddRepeat(std::string_view name);
    /// New time for the run of that name: its limit becomes the bought seconds, counted from now.
    bool AddTime(std::string_view name);
    /// Buys off one condition action of the run of that name; the mark is saved with the quest.
    bool SkipAction(const Action& action, std::string_view questName);
    /// The amount still missing for an action, from the slot's records (a wait: all of it).
    float DiffEntities(const Action& action, const Incendent& quest);
    /// The whole skip price of an action, never below 0.
    int SkipPrice(const Action& action, const Incendent& quest);
    /// Debug builds: completes the run of that name at once, through the normal completion.
    bool CompleteNow(std::string_view name);
    /// Opens the quest window on the quest.
    void ShowSelectedQuest(const Incendent& quest);
    /// The quest screens' side, set when they are installed: the quest window, and the close of
    /// the window and the journal when a purchase sends the player to the shop.
    std::function<void(const Incendent&)> showQuestWindow;
    std::function<void()> hideQuestScreens;
    /// Writes the quest state and the timers.
    static void SaveIncendents();
    /// Empties the slot's quests and counters and drops the cached table (a new game).
    static void NewGame(int slot);
    /// One tick of the second timer (the component calls it every second of real time).
    void Tick();

    // Matching -----------------------------------------------------------------------------
    bool CheckIncendentStart(Incendent& quest);
    bool CheckIncendentComplete(Incendent& quest);
    /// Judges every action of the conditions, writing each one's Check; true when all hold.
    bool CheckAllConditions(std::vector<Condition>& conditions, const Incendent& quest);
    bool CheckIncendentAction(const Action& action, const Incendent& quest);
    /// The same judgement without writing the actions' Check (a table's quest not yet started).
    bool ConditionsHold(const std::vector<Condition>& conditions, const Incendent& quest);
    bool CheckInventory(const Get& action) const;
    /// The records of the current slot that count for the action, in the filter's order.
    Records FillAtomicActionList(const Action& action, const Incendent& quest);
    /// The same filter over the given records.
    Records FillAtomicActionList(const Records& records,
                                                          const Action& action, const Incendent& quest) const;
    static bool CheckWhatAmount(const Records& records, float amount, float& difference,
                                float& sum);

    // Relevance ----------------------------------------------------------------------------
    bool IsValuableAction(const AtomicAction& action, bool newAction) override;
    bool IsValuableAction(const Records& records, const std::vector<Condition>& conditions,
                          const Incendent& quest) const;
    bool CheckIncendentActionUseful(const Records& records, const Action& action,
                                    const Incendent& quest) const;

    // Progress and texts -------------------------------------------------------------------
    float ComputeCompletionPercentage(const Incendent& quest);
    float PercentEntities(const Action& action, const Incendent& quest, float& sum);
    float PercentEntities(const Action& action, const Incendent& quest) {
        float sum = 0;
        return PercentEntities(action, quest, sum);
    }
    float PercentTimer(const Time& action, float& sum) const;
    std::string ParseTimer(const Incendent& quest, float& timeRes) const;
    std::string ParseTimer(const Incendent& quest) const {
        float left = 0;
        return ParseTimer(quest, left);
    }
    std::string CheckPlacers(const Action& action, std::string_view key) const;
    std::string CheckPlacers(const Incendent& quest, std::string_view key) const;
    static void CheckSinglePlacer(const Action& action, std::string& what, std::string& from, std::string& with);
    /// The countdown text of that many seconds left.
    static std::string FormatCountdown(float secondsLeft);

    /// Where the weighted draws come from: a float in [0, total]; tests give a scripted one.
    void SetDraw(std::function<float(float)> draw) { m_draw = std::move(draw); }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    Timer::TimerChecker* timers() const;
    /// Charges a service's price in gold or crystal eggs; false (and the shop prompt when short)
    /// for a price the wallet cannot pay.
    bool pay(Currency currency, float price);
    CurrentIncendentsCollection& state() const { return CurrentIncendentsCollection::Current(); }
    float draw(float total);
    /// Chooses the weighted action of a condition and drops the other weighted ones.
    void SetActionByWeight(Condition& condition);
    void removeTimers(const Incendent& quest);
    void scheduleProgress(const Incendent& quest);
    void showProgress(const std::string& name);
    bool hasTimeActions() const;
    float countedAmount(const Action& action, const Incendent& quest);
    /// The summed what-amounts of the slot's records that count for a log-judged action; false
    /// for the kinds the log does not judge.
    bool logSum(const Action& action, const Incendent& quest, float& sum);

    static inline IncendentChecker* s_instance = nullptr;
    Timer::TimerChecker* m_timerChecker = nullptr;
    std::function<float(float)> m_draw;
    ActionIndex m_index;
    std::unordered_map<std::string_view, const Incendent*> m_startedByName, m_heldByName;
    double m_sinceTick = 0;
    bool m_firstPass = true;
    long long m_frame = 0;
    std::optional<long long> m_startsAt, m_completesAt;
    struct Progress {
        std::string quest;
        double due = 0;
    };
    std::vector<Progress> m_progress;
    double m_gameTime = 0;
};

} // namespace Verdane::Incendent
