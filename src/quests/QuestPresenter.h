#pragma once

#include "quests/Incendent.h"

#include "engine/objects/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Verdane::Timer {
class TimerChecker;
}

namespace Verdane::Incendent {

class IncendentChecker;

/// What a quest's box and the quest button show beside it.
enum class QuestIndicatorState { Time = 0, Alert, Question, Repeat, Complete, None, Null };

/// A quest as the screens present it: the player's copy and whether it came from the completed
/// list (a run under way of the same name wins over its finished copy).
struct PresentedQuest {
    std::shared_ptr<Incendent> quest;
    bool completed = false;
};

/// One good of a quest's reward as the screens show it: items first, then money, then creatures.
struct QuestReward {
    std::string name; ///< also the icon's name
    int amount = 1;
    std::optional<::Currency> money; ///< set for a money good
};
/// The goods of all the quest's aftermaths in showing order.
std::vector<QuestReward> RewardsOf(const Incendent& quest);

/// The journal's order. The keys of each quest are taken once per sort, so a sort reads the log
/// and the timers once per quest, not once per comparison.
class QuestSorter {
public:
    struct Key {
        bool completed = false, timerCost = false, repeatCost = false, timed = false;
        float left = 0, progress = 0;
        const std::string* name = nullptr;
    };
    QuestSorter(IncendentChecker* checker, const Timer::TimerChecker* timers)
        : _incendentChecker(checker), _timerChecker(timers) {}
    Key KeyOf(const PresentedQuest& q) const;
    /// Negative when x comes first, positive when y does, 0 when the rules cannot part them.
    static int Compare(const Key& x, const Key& y);
    void Sort(std::vector<PresentedQuest>& quests) const;

private:
    IncendentChecker* _incendentChecker;
    const Timer::TimerChecker* _timerChecker;
};

/// Which of the slot's quests the quest screens present, in which order, and the indicator rule
/// the journal, the quest window and the quest button share. Main thread only.
class QuestPresenter : public engine::Component {
public:
    /// The selected entry of the presented list; -1 for none.
    int QuestIndex() const { return m_questIndex; }
    /// Sets the selection and tells the screen when it changed (or when forced).
    void SetQuestIndex(int index, bool force = false);
    std::vector<PresentedQuest> PresentedQuests;
    IncendentChecker* Checker = nullptr;
    Timer::TimerChecker* TimerCheck = nullptr;

    virtual void Init(IncendentChecker* checker, Timer::TimerChecker* timers);
    /// The current slot's started quests with a quest part, then the completed ones that still
    /// offer something (an unclaimed reward, a repeat); one entry per name. Sorted for the
    /// journal; the quest button only needs the set.
    void CheckPresentedQuests(bool sorted = true);
    virtual void UpdateQuestScroll() {}
    /// Opens the quest window on the quest.
    void ShowSelectedQuest(const Incendent& quest);

    /// The quest's indicator; may mark it looked at. `completed`: it is the slot's finished copy.
    static QuestIndicatorState CheckIndicator(Incendent& quest, bool completed, const Timer::TimerChecker* timers);
    /// The quest button's state: the first of Time, Alert, Question, Complete and Repeat that a
    /// presented quest has, else None.
    static QuestIndicatorState CheckIndicatorState(std::vector<PresentedQuest>& quests,
                                                   const Timer::TimerChecker* timers);

protected:
    virtual void OnQuestIndex(int /*index*/) {}

private:
    int m_questIndex = -1;
};

} // namespace Verdane::Incendent
