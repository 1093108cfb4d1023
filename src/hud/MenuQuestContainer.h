#pragma once

#include "quests/QuestPresenter.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class UiImage;
} // namespace engine
class PanelQuest;

/// The HUD quest button: its indicator sums up the presented quests (a running timer, something
/// new, time to buy, a reward waiting, a repeat to buy) and jolts every 15 s while a reward
/// waits. A tap logs a button action and opens the journal. The tutorial can make it shake until
/// the journal is opened. Its timers run on real time.
class MenuQuestContainer : public Verdane::Incendent::QuestPresenter {
public:
    static MenuQuestContainer* Instance() { return s_instance.get(); }
    static constexpr float kJoltEvery = 15;

    engine::Ref<engine::GameObject> OpenMenuButton;
    engine::Ref<engine::UiImage> IndicatorReference;
    engine::Ref<PanelQuest> Panel;

    /// The indicator image: the set one, else the child named "MainIndicatorImage".
    engine::UiImage* Indicator();
    Verdane::Incendent::QuestIndicatorState IndicatorState() const { return m_state; }
    /// Degrees the indicator is turned now (the jolt), for tests and the shake.
    float IndicatorAngle() const;
    int Jolts() const { return m_jolts; }
    bool Shaking() const { return m_shaking; }

    void Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal, Verdane::Timer::TimerChecker* timers);
    /// The tap: logs the button action and opens the journal.
    void OpenMenuClick();
    void OpenWindow();
    void StartMenuShakeAnimation();
    /// Stands the button still again (the journal's opening does it).
    void StopMenuShakeAnimation();
    void PanelQuestShow();
    /// Works out the state now (the 1 s tick does the same).
    void Refresh();
    void UpdateQuestScroll() override { Refresh(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void apply(Verdane::Incendent::QuestIndicatorState state);
    void jolt();
    static engine::Ref<MenuQuestContainer> s_instance;
    Verdane::Incendent::QuestIndicatorState m_state = Verdane::Incendent::QuestIndicatorState::Time;
    float m_sinceTick = 0, m_sinceJolt = 0;
    int m_jolts = 0;
    bool m_shaking = false;
};
