/*
 * Holds the battle flag up with a single timer that each attack restarts: attacks at 0 s and 4 s
 * clear it at 10 s.
 */
#include "creatures/BattleDetector.h"

#include "core/MusicController.h"

void BattleDetector::Awake() {
    s_instance = engine::Ref<BattleDetector>(this);
}

void BattleDetector::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older detector leaves its
    // successor in place.
    if (s_instance.get() == this) s_instance = {};
}

void BattleDetector::StartBattle() {
    m_inBattle = true;
    if (MusicController* music = MusicController::instance()) music->SetMusicTypeBATTLE();
    cancelInvoke(m_stop);
    m_stop = invoke([this] { m_inBattle = false; }, kBattleSeconds);
}
