#pragma once

#include "economy/DailyReward.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <optional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

/// The daily login reward window: seven day cells ("Slot0".."Slot6" under Slots, each with Day,
/// Count, Check and Current), the Collect button, and the note shown when the game has no
/// network time. It checks when an island has loaded (and every second in test mode); the
/// no-connection note too waits for an island, never covering the main menu.
class DailyRewardManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel, Content, NotConnection, Slots;
    engine::Ref<engine::Button> CollectButton;
    /// Checks every second (set on the window object).
    bool isTest = false;

    static DailyRewardManager* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    /// The daily check: shows the window when a reward is due.
    void Show();
    void TakeReward();
    void Hide();

    /// The cycle (tests give their own clock).
    void UseCycle(std::unique_ptr<DailyRewardCycle> cycle) { m_cycle = std::move(cycle); }
    DailyRewardCycle* cycle() { return m_cycle.get(); }

private:
    void Init();
    void ShowNotConnection();
    void setSlot(int index, int offeredDay, const DailyRewardTemplate& reward);
    std::unique_ptr<DailyRewardCycle> m_cycle;
    std::optional<DailyRewardCollection> m_table;
    float m_poll = 1;
    bool m_wasOnIsland = false;
};
void RegisterDailyRewardWindow();
