#pragma once

#include "engine/objects/Object.h"

class MyMusic;

/// A track that plays inside a window of the schedule cycle (24 units long), then rests for its
/// clip's length plus daley seconds of game time.
struct MusicEnterval {
    engine::Ref<MyMusic> clip;
    float start = 0;
    float end = 0;
    float daley = 0;
    float nextStartTime = 0;

    /// Starts the track unless it is resting; gameTime is seconds of scaled time.
    void Play(double gameTime);
    /// end − start, wrapped onto the cycle.
    float duration() const;
};
