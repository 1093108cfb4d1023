/*
 * Turns frame time into whole seconds; a 2.5 s frame adds at least two.
 */
#include "player/UpdateGameTime.h"

#include "player/MyPlayer.h"

#include "engine/app/Engine.h"

void UpdateGameTime::Update() {
    m_elapsed += engine().time().deltaTime();
    while (m_elapsed >= 1.0) {
        m_elapsed -= 1.0;
        MyPlayer::instance().statistic.AddTime(TIME);
    }
}
