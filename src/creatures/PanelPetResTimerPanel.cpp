/*
 * Counts down to a dead creature's return, one tick a second. Show starts the count, Update runs
 * down a one-second wait on unscaled time, and tick either writes the time left or ends the count.
 * The time left is read afresh from the checker on each tick, so small errors in the wait do not
 * add up.
 */
#include "creatures/PanelPetResTimerPanel.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PetTimerChecker.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

std::string PanelPetResTimerPanel::TimerFormat(double seconds) {
    // Past the end the creature is due: the countdown rests at zero rather than counting up.
    const std::int64_t total = std::isfinite(seconds) && seconds > 0 ? std::int64_t(seconds) : 0;
    char text[40];
    // 93909 seconds give 26 hours, 1565 % 60 = 5 minutes and 9 seconds; hours are not wrapped at
    // 24.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

PetTimerChecker* PanelPetResTimerPanel::checker() const {
    return _timerChecker ? _timerChecker : PetTimerChecker::Instance();
}

void PanelPetResTimerPanel::Show(const NPCTemplate* npc) {
    const auto known = now ? now() : GameNetworkNow();
    if (!known) return;
    // Stored even when the panel stays hidden, and kept by Hide, because DeleteTimer works on it.
    _currenTemplate = npc;
    if (!npc || !isDead || !isDead(*npc) || !checker()) return;
    m_counting = true;
    m_untilTick = 1;
    UpdateTimer(checker()->LeftTime(*npc));
    gameObject().setActive(true);
}

void PanelPetResTimerPanel::Hide() {
    m_counting = false;
    gameObject().setActive(false);
}

void PanelPetResTimerPanel::DeleteTimer() {
    if (_currenTemplate && checker()) checker()->DeleteTimer(_currenTemplate->name);
}

void PanelPetResTimerPanel::UpdateTimer(double secondsLeft) {
    if (engine::Text* t = TimerText.get()) t->setText(TimerFormat(secondsLeft));
}

void PanelPetResTimerPanel::Update() {
    if (!m_counting) return;
    m_untilTick -= engine().time().unscaledDeltaTime();
    if (m_untilTick > 0) return;
    // Set back to a full second instead of adding one, so a long frame gives one tick and not a
    // burst.
    m_untilTick = 1;
    tick();
}

void PanelPetResTimerPanel::tick() {
    if (!_currenTemplate || !checker()) return Hide();
    if (!isDead || !isDead(*_currenTemplate)) {
        Hide();
        if (onAlive) onAlive();
        return;
    }
    UpdateTimer(checker()->LeftTime(*_currenTemplate));
}
