#pragma once

#include "quests/QuestPresenter.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RecyclingList;
class Text;
class UiImage;
} // namespace engine
class TimerAlarm;
struct EventNewQuest;
struct EventCompleteQuest;
struct EventClaimQuest;
class PanelQuest;
class QuestInfoPanel;
class RepeatPanel;
class AddTimePanel;
class MenuQuestContainer;

/// One row of the journal's list.
struct QuestModel {
    std::string Name;
    std::string ImagePath;
    std::string Caption;
    int Index = 0;
    std::array<std::string, 7> RewardImages{};
    std::array<std::optional<Currency>, 7> RewardMoney{};
    float Progress = 0;
    std::shared_ptr<Incendent> quest;
    bool Completed = false;
    Verdane::Incendent::QuestIndicatorState IndicatorState = Verdane::Incendent::QuestIndicatorState::None;
};

/// The view of one journal row: the quest's icon, name, progress or claim button, its indicator
/// or countdown, and up to seven reward icons. A tap selects it (or opens the offer it waits for).
class QuestBox : public engine::Component {
public:
    static constexpr int kRewardSlots = 8;
    engine::Ref<engine::UiImage> QuestImage, QuestPlank, Indicator, ProgressBar;
    engine::Ref<engine::Text> ProgressPercent, QuestNameText, TimerText;
    engine::Ref<engine::GameObject> ProgressContainer, ClaimButton;
    engine::Ref<TimerAlarm> Alarm;
    std::array<engine::Ref<engine::UiImage>, kRewardSlots> RewardImages{};
    engine::Ref<PanelQuest> Scroll;

    int Index = -1;
    std::shared_ptr<Incendent> quest;
    bool Completed = false;

    void Bind(const QuestModel& row);
    void SetSelected(bool selected);
    bool Selected() const { return m_selected; }
    /// Shows the indicator (or the countdown) of a state, re-applied even when unchanged.
    void ProcessIndicators(Verdane::Incendent::QuestIndicatorState state);
    Verdane::Incendent::QuestIndicatorState IndicatorState() const { return m_state; }
    /// The tap on the box.
    void Selection();
    /// The claim button: pays the finished quest shown.
    void Claim();

    void Update() override;

private:
    void showTimer();
    Verdane::Incendent::QuestIndicatorState m_state = Verdane::Incendent::QuestIndicatorState::None;
    bool m_selected = false;
    float m_sinceTick = 0;
};

/// The quest journal: the slot's quests in the presenter's order in a recycling list, with
/// previous and next, folder toggles and the games-service buttons. Selecting a quest opens the
/// quest window beside the list. It pauses the game while it is open; its timers and animations
/// run on real time.
class PanelQuest : public Verdane::Incendent::QuestPresenter {
public:
    engine::Ref<engine::GameObject> Background, Canvas;
    engine::Ref<engine::RecyclingList> MainScroll;
    engine::Ref<QuestInfoPanel> InfoPanel;
    engine::Ref<RepeatPanel> RepeatOffer;
    engine::Ref<AddTimePanel> AddTimeOffer;
    engine::Ref<MenuQuestContainer> MenuQuest;
    engine::Ref<engine::Button> BtnNext, BtnPrev;
    std::vector<engine::Ref<engine::UiImage>> ButtonFolderToggles;
    int ToggleIndex() const { return m_toggleIndex; }
    void SetToggleIndex(int index);

    /// The rows of the last build, in display order.
    const std::vector<QuestModel>& Rows() const { return m_rows; }

    void Init(Verdane::Incendent::IncendentChecker* checker, Verdane::Timer::TimerChecker* timers) override;
    void Show();
    void Hide();
    bool IsOpen() const;
    void UpdateQuestScroll() override;
    void DeselectQuest();
    /// Pays the quest's reward: only a finished, unclaimed one pays.
    void ClaimReward(const Incendent& quest);
    void ButtonToggle(int i) { SetToggleIndex(i); }
    void ButtonAchievement();
    void ButtonLeaderBoard();
    void PrevButton() { SetQuestIndex(QuestIndex() - 1); }
    void NextButton() { SetQuestIndex(QuestIndex() + 1); }
    /// The boxes alive now.
    std::vector<QuestBox*> Boxes() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnQuestIndex(int index) override;

private:
    void bind(engine::GameObject& cell, int index);
    void listen(bool on);
    void questsChanged();
    void onNewQuest(const EventNewQuest&) { questsChanged(); }
    void onCompleteQuest(const EventCompleteQuest&) { questsChanged(); }
    void onClaimQuest(const EventClaimQuest&) { questsChanged(); }
    std::vector<QuestModel> m_rows;
    int m_toggleIndex = 0;
    int m_toggleBackIn = -1; ///< frames until the folder goes back to the first
    bool m_listening = false;
    bool m_dirty = false;
};
