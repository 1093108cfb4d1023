/*
 * Feeds frame time steps into the interval timer and picks the call-back to run; without an engine
 * it polls with zero steps.
 */
#include "core/TimedUpdate.h"

#include "engine/app/Engine.h"

void TimedUpdate::Update() {
    engine::Engine* e = engine::Engine::current();
    if (e)
        Update(e->time().deltaTime(), e->time().unscaledDeltaTime());
    else
        Update(0, 0);
}

void TimedUpdate::Update(float deltaTime, float unscaledDeltaTime) {
    if (stopped) return;
    if (updateMode != UpdateMode::REALTIME) {
        timer += updateMode == UpdateMode::USING_TIMER_LIMIT_UNSCALE ? unscaledDeltaTime : deltaTime;
        if (timer < updateDelayInSeconds) return;
        // Cleared before the call-back, so a DelayBy made inside it lengthens the next interval.
        timer = 0;
    }
    if (callbackWithSelfReference)
        callbackWithSelfReference(*this);
    else if (callback)
        callback();
}

void TimedUpdate::ResetTimerAndUpdate() {
    timer = updateDelayInSeconds;
    Update();
}
