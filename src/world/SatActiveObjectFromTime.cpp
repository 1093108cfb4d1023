/*
 * Switches a target on and off in an endless routine that lives from enable to disable; each
 * switch also sets the length of the wait after it.
 */
#include "world/SatActiveObjectFromTime.h"

void SatActiveObjectFromTime::SetEnable() {
    if (engine::GameObject* t = target.get()) t->setActive(true);
    isActive = true;
    time = TIME_ENABLE;
}

void SatActiveObjectFromTime::SetDisable() {
    if (engine::GameObject* t = target.get()) t->setActive(false);
    isActive = false;
    time = TIME_DISABLE;
}

engine::Routine SatActiveObjectFromTime::SwichActive() {
    for (;;) {
        if (isActive)
            SetDisable();
        else
            SetEnable();
        co_await engine::waitRealSeconds(time);
    }
}

void SatActiveObjectFromTime::OnEnable() {
    // The routine flips before it waits, so starting from off makes its first phase an on phase.
    SetDisable();
    m_routine = startRoutine(SwichActive());
}

void SatActiveObjectFromTime::OnDisable() {
    stopRoutine(m_routine);
    m_routine = {};
}
