#pragma once

#include "base/NetworkNow.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}
struct NPCTemplate;
class PetTimerChecker;

/// The countdown to a dead creature's free resurrection on the pet screen. It shows only while
/// network time is known and the creature is owned and dead, and counts every second of real
/// time. When the creature comes back while the panel is open, the panel stops without asking
/// for the time left (asking would start a new timer) and tells the pane to refresh.
class PanelPetResTimerPanel : public engine::Component {
public:
    engine::Ref<engine::Text> TimerText;
    /// Whether the creature is owned and dead now; the pet screen sets it.
    std::function<bool(const NPCTemplate&)> isDead;
    /// Runs when the shown creature is alive again.
    std::function<void()> onAlive;
    NetworkNow now;

    void Init(PetTimerChecker* checker) { _timerChecker = checker; }
    void Show(const NPCTemplate* npc);
    void Hide();
    /// Deletes the shown creature's timer (resurrected with eggs).
    void DeleteTimer();
    void UpdateTimer(double secondsLeft);
    /// Total hours, minutes and seconds, each at least two digits: "26:05:09", "00:00:05".
    static std::string TimerFormat(double seconds);

    bool IsCounting() const { return m_counting; }
    void Update() override;
    void OnApplicationQuit() override { Hide(); }

private:
    void tick();
    PetTimerChecker* checker() const;

    const NPCTemplate* _currenTemplate = nullptr;
    PetTimerChecker* _timerChecker = nullptr;
    bool m_counting = false;
    float m_untilTick = 1;
};
