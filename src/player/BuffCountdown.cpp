/*
 * Ticks the player's buff timers every second, starting one second after Start.
 */
#include "player/BuffCountdown.h"

#include "player/MyPlayer.h"

void BuffCountdown::Start() {
    invokeRepeating([] { MyPlayer::instance().stats.UpdateBuffTimers(); }, 1.f, 1.f);
}
