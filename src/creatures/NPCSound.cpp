/*
 * Plays a creature's sounds, skipping missing ones; damage and roar fall back to the attack sound,
 * and footsteps are silent in flight.
 */
#include "creatures/NPCSound.h"

#include "core/MySound.h"

void NPCSound::playRandom(const engine::Ref<MySound>& s) {
    if (MySound* m = s.get()) m->playRandom();
}

void NPCSound::GetDamage() {
    playRandom(getDamage ? getDamage : attack);
}

void NPCSound::Roar() {
    playRandom(roar ? roar : attack);
}

void NPCSound::Step(int /*index*/) {
    if (!isFly) playRandom(step);
}

bool NPCSound::AttackPlaying() const {
    MySound* m = attack.get();
    return m && m->isPlaying();
}
