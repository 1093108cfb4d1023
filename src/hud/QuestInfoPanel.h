#pragma once

#include "quests/Incendent.h"

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RecyclingList;
class Text;
class UiImage;
} // namespace engine
namespace Verdane::Incendent {
class IncendentChecker;
}
namespace Verdane::Timer {
class TimerChecker;
}
class PanelQuest;
class QuestInfoPanel;
class TimerAlarm;

enum class CheckConditionVisualState { None = 0, Cost = 1, Check = 2 };

/// One line of the quest window's list of conditions.
struct ConditionModel {
    std::string ImagePath;
    int Index = 0;
    CheckConditionVisualState CheckState = CheckConditionVisualState::None;
    std::string MainText;
    std::string ConditionCount;
    int Cost = 0;
    Currency currency = Currency::GOLD;
    const Verdane::Incendent::Action* action = nullptr;
};

/// The view of one condition line: icon, text, count, and the skip price or the check mark.
class ConditionBox : public engine::Component {
public:
    engine::Ref<engine::UiImage> ConditionImage, CurrencyImage;
    engine::Ref<engine::Text> ConditionText, ConditionCountText, CheckCostText;
    engine::Ref<engine::GameObject> SkipButton, CheckImage;
    engine::Ref<QuestInfoPanel> Scroll;
    const Verdane::Incendent::Action* action = nullptr;
    int Index = -1;
    CheckConditionVisualState CheckState = CheckConditionVisualState::None;

    void Bind(const ConditionModel& row);
    /// The skip button.
    void Skip();
};

/// The reward chest's sparkle once the quest is done: its glow pulses on real time.
class ChestGlow : public engine::Component {
public:
    engine::Ref<engine::UiImage> GlowEffect;
    void CompleteGlow();
    void Stop();
    bool IsGlowing() const { return _isGlow; }

private:
    bool _isGlow = false;
};

/// The quest window beside the journal: the selected quest's icon, title, description,
/// completion, its condition lines with skip prices, up to six rewards, and the claim button or,
/// for a timed run, its countdown. Every change goes through the quest engine.
class QuestInfoPanel : public engine::Component {
public:
    static constexpr int kRewardSlots = 6;
    engine::Ref<engine::UiImage> QuestImage, ProgressBar;
    engine::Ref<engine::Text> QuestCaptionText, QuestDescriptionText, ProgressPercent, TimerText;
    engine::Ref<engine::GameObject> ProgressContainer, ClaimArea, ActiveClaimText, InActiveClaimText, TimerBack;
    engine::Ref<engine::Button> ClaimButton, CompleteButton;
    engine::Ref<TimerAlarm> Alarm;
    std::array<engine::Ref<engine::UiImage>, kRewardSlots> RewardImages{};
    std::array<engine::Ref<engine::Text>, kRewardSlots> RewardCountText{};
    engine::Ref<ChestGlow> Glow;
    engine::Ref<engine::RecyclingList> ConditonScroll;

    void Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal, Verdane::Timer::TimerChecker* timers);
    /// Shows the quest (looked up again by name each refresh: the engine may replace the copy).
    void Show(const Incendent& quest);
    void Hide();
    bool IsOpen() const { return gameObject().activeSelf(); }
    const std::string& CurrentName() const { return m_name; }
    /// The quest shown as the slot holds it now; none once it left the presented lists.
    std::shared_ptr<Incendent> CurrentIncendent() const;
    void UpdateConditionScroll();
    void UpdatePercentage();
    void SkipAction(const Verdane::Incendent::Action& action);
    const std::vector<ConditionModel>& Rows() const { return m_rows; }

    /// The claim: pays the finished quest and closes the windows.
    void Claim();
    /// Debug builds: completes the run at once through the engine's completion.
    void CompleteNow();

    void Update() override;

    Verdane::Incendent::IncendentChecker* IncendentChecker = nullptr;

private:
    void UpdateInfo(const Incendent& quest);
    void bind(engine::GameObject& cell, int index);
    std::string m_name;
    bool m_completed = false;
    engine::Ref<PanelQuest> _panelQuest;
    Verdane::Timer::TimerChecker* _timerChecker = nullptr;
    std::vector<ConditionModel> m_rows;
    std::optional<glm::vec2> m_home; ///< where the window rests once slid in
    float m_sinceRefresh = 0;
    int m_conditionsIn = -1; ///< frames until the condition lines are rebuilt
};
