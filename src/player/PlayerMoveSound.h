#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

class MySound;
class ThirdPersonCharacter;

/// The character's footsteps, jump and landing, and the swimming loops at the surface and under
/// water. The loops wait in game time, so they stand still while a window pauses the game.
class PlayerMoveSound : public engine::Component {
public:
    static PlayerMoveSound* instance() { return s_instance.get(); }

    ThirdPersonCharacter* character = nullptr;
    engine::Ref<MySound> sndJump, sndLand, sndInWater, sndOnWater, sndStep;
    bool isMove = false, isWalk = true;
    float step_walk = 1, step_run = 0.5f;
    bool _isSwim = false, _isUnderwater = false;
    float _onWaterDelay = 0.5f, _inWaterDelay = 1.35f;

    /// A landing (true) or a jump (false), unless that sound still plays.
    void PlayIsGrounded(bool landed);
    void PlayInWater();
    void PlayOnWater();
    void SetIsMove(bool value);
    void SetOnWaterSwim(bool value);
    void SetInWaterSwim(bool value);
    void SetIsWalk(bool value) { isWalk = value; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Steps();
    engine::Routine SurfaceSwim();
    engine::Routine UnderwaterSwim();
    void loop(bool on, engine::RoutineHandle& handle, engine::Routine (PlayerMoveSound::*body)());

    engine::RoutineHandle m_steps{}, m_surface{}, m_underwater{};
    static engine::Ref<PlayerMoveSound> s_instance;
};
