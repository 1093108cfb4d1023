/*
 * Plays the interface clicks through the scene's set, which instance() finds and keeps; a sound
 * that is not linked stays silent.
 */
#include "core/ClickSound.h"

#include "engine/app/Engine.h"

namespace {

void play(const engine::Ref<MySound>& s) {
    if (MySound* sound = s.get()) sound->play(0);
}

} // namespace

ClickSound* ClickSound::instance() {
    static engine::Ref<ClickSound> kept;
    // The search runs only when the kept reference is empty; without a current engine the result
    // is null, so callers must check it.
    if (ClickSound* c = kept.get()) return c;
    engine::Engine* e = engine::Engine::current();
    kept = e ? e->findObjectOfType<ClickSound>() : nullptr;
    return kept.get();
}

void ClickSound::PlayClick1() {
    play(click1);
}
void ClickSound::PlayClick2() {
    play(click2);
}
void ClickSound::PlayClick3() {
    play(click3);
}
void ClickSound::PlayClick4() {
    play(click4);
}
void ClickSound::PlayClick5() {
    play(click5);
}
void ClickSound::PlayClickMicro() {
    play(click_micro);
}
void ClickSound::PlayClickAfter() {
    play(click_after);
}

void ClickSound::PlayClickAll() {
    if (MySound* s = clickAll.get()) s->playRandom(0);
}
