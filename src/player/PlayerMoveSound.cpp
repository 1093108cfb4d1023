/*
 * Plays the character's movement sounds, either as single shots or as endless routines for steps,
 * surface swimming and underwater swimming. The setters react only to a change of their flag and
 * start or stop the matching routine through loop. Each pass of a routine checks the character's
 * state before it sounds, so the step loop keeps its pace but stays silent in mid-air.
 */
#include "player/PlayerMoveSound.h"

#include "player/PlayerSound.h"
#include "player/ThirdPersonCharacter.h"

#include "core/MySound.h"

#include "engine/objects/GameObject.h"

engine::Ref<PlayerMoveSound> PlayerMoveSound::s_instance;

void PlayerMoveSound::Awake() {
    // The first instance keeps the place; a later one does not displace it.
    if (!s_instance) s_instance = this;
}

void PlayerMoveSound::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void PlayerMoveSound::PlayIsGrounded(bool landed) {
    MySound* s = (landed ? sndLand : sndJump).get();
    if (s && !s->isPlaying()) s->play();
}

void PlayerMoveSound::PlayInWater() {
    if (MySound* s = sndInWater.get(); s && !s->isPlaying()) PlayerSound::PlayRandom(s);
}

void PlayerMoveSound::PlayOnWater() {
    if (MySound* s = sndOnWater.get(); s && !s->isPlaying()) PlayerSound::PlayRandom(s);
}

void PlayerMoveSound::loop(bool on, engine::RoutineHandle& handle,
                           engine::Routine (PlayerMoveSound::*body)()) {
    if (on) {
        if (gameObject().activeInHierarchy()) handle = startRoutine((this->*body)());
    } else if (handle.id) {
        // A zero id means no routine was started. Clearing the handle after the stop makes a
        // second stop harmless.
        stopRoutine(handle);
        handle = {};
    }
}

void PlayerMoveSound::SetIsMove(bool value) {
    if (isMove == value) return;
    isMove = value;
    // isMove is recorded even when there is no step sound to loop.
    if (!sndStep) return;
    loop(value, m_steps, &PlayerMoveSound::Steps);
}

void PlayerMoveSound::SetOnWaterSwim(bool value) {
    if (_isSwim == value) return;
    _isSwim = value;
    loop(value, m_surface, &PlayerMoveSound::SurfaceSwim);
}

void PlayerMoveSound::SetInWaterSwim(bool value) {
    if (_isUnderwater == value) return;
    _isUnderwater = value;
    loop(value, m_underwater, &PlayerMoveSound::UnderwaterSwim);
}

engine::Routine PlayerMoveSound::Steps() {
    for (;;) {
        // The sound comes before the wait, so a started loop does not open with a pause; by
        // default steps follow every 1 second walking and 0.5 running.
        if (character && character->isGrounded) PlayerSound::PlayRandom(sndStep.get());
        // The pace is read anew before each wait, so a change of gait shows at the next step.
        co_await engine::waitSeconds(isWalk ? step_walk : step_run);
    }
}

engine::Routine PlayerMoveSound::SurfaceSwim() {
    for (;;) {
        if (character && character->onWater) PlayerSound::PlayRandom(sndOnWater.get());
        co_await engine::waitSeconds(_onWaterDelay);
    }
}

engine::Routine PlayerMoveSound::UnderwaterSwim() {
    for (;;) {
        if (character && character->underWater) PlayerSound::PlayRandom(sndInWater.get());
        co_await engine::waitSeconds(_inWaterDelay);
    }
}
