#pragma once

#include "engine/objects/Object.h"

#include <vector>

class MyMusic;

enum class BackMusicType : int { DEFAULT = 0, BATTLE = 1 };

/// A group of background tracks of one kind; playing it fades in one of its tracks at random.
struct BackMusic {
    BackMusicType musicType = BackMusicType::DEFAULT;
    std::vector<engine::Ref<MyMusic>> clips;
    bool isPlaying = false;
    int selectTrack = 0;

    /// Plays when the type is this group's, stops otherwise.
    void SetType(BackMusicType type);
    /// Starts a random track and fades it in over 1 s; a group without tracks stays silent.
    void Play();
    /// Fades the playing track out over 1 s and stops it.
    void Stop();

    static constexpr float kFadeSeconds = 1.0f;
};
