#pragma once

#include "economy/RewardChestAward.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>

namespace engine {
class Engine;
class GameObject;
class RectTransform;
} // namespace engine

namespace Verdane::Interface::RewardedChest {

/// The parachute chest: every five minutes of real time, while the player is not in a menu, a
/// chest on a parachute drifts down across the HUD for 30 s. A tap opens a panel (pausing the
/// game) that offers a rewarded video; a watched video pays one item and one amount of money from
/// each group of "data/rewardChestAward", shown in the reward window.
class RewardedVideoChecker : public engine::Component {
public:
    static constexpr float kPeriodSeconds = 5 * 60;
    static constexpr float kFallSeconds = 30;
    static constexpr float kBottomY = -400;

    static RewardedVideoChecker* Instance() { return s_instance.get(); }
    /// Loads the chest's layout into the island scene and registers it.
    static RewardedVideoChecker* Create(engine::Engine& engine);

    engine::Ref<engine::RectTransform> RewardChest;
    engine::Ref<engine::GameObject> ParachutePanel, Black, Parachute, Chest;
    std::shared_ptr<const RewardChestAward> _award;

    void Init();
    void StartChestTimer() { m_timerOn = true; }
    void StartChestFall();
    void ChestClick();
    void Show();
    void ShowVideo();
    void OnCloseClick();
    /// The table payout, shown in the reward window.
    void VideoHasShown();
    bool Falling() const { return m_fallLeft > 0; }

    void Update() override;

private:
    void resume();
    inline static engine::Ref<RewardedVideoChecker> s_instance;
    bool m_timerOn = false;
    float m_untilFall = kPeriodSeconds;
    float m_fallLeft = 0;
    float m_startY = 0, m_x = 0, m_swing = 0;
};

} // namespace Verdane::Interface::RewardedChest
