/*
 * Starts a timed track and works out, in game seconds, when it may start again.
 */
#include "core/MusicEnterval.h"

#include "core/MyMusic.h"

void MusicEnterval::Play(double gameTime) {
    if (gameTime < nextStartTime) return;
    MyMusic* music = clip.get();
    if (!music) return;
    music->play();
    const auto c = music->clip();
    // A 60 s clip with daley 30, started at 100, may start again at 190.
    nextStartTime = float(gameTime) + (c ? c->length() : 0.0f) + daley;
}

float MusicEnterval::duration() const {
    // From 22 to 4 is -18, which wraps to 6.
    const float d = end - start;
    return d < 0 ? d + 24 : d;
}
