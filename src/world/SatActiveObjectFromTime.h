#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

/// Makes a target object blink: on for TIME_ENABLE seconds, off for TIME_DISABLE, in real time,
/// so the rhythm goes on while the game is paused. Disabling the blinker leaves the target as it
/// is.
class SatActiveObjectFromTime : public engine::Component {
public:
    float TIME_ENABLE = 1;
    float TIME_DISABLE = 5;
    engine::Ref<engine::GameObject> target;
    bool isActive = false;
    float time = 0; ///< length of the current phase

    void SetEnable();
    void SetDisable();
    /// The blinking routine: flips the target, then waits the phase's length, for ever.
    engine::Routine SwichActive();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle m_routine;
};
