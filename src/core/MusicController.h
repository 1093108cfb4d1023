#pragma once

#include "core/BackMusic.h"
#include "core/MusicEnterval.h"
#include "engine/objects/Component.h"

#include <functional>
#include <vector>

/// The island's music director: background groups switched between the default and the battle
/// music, and tracks that play at set times of the schedule cycle.
class MusicController : public engine::Component {
public:
    std::vector<MusicEnterval> musics;
    std::vector<BackMusic> backMusic;

    /// Seconds of game time the battle music lasts after the last call to SetMusicTypeBATTLE.
    static constexpr float kBattleHoldSeconds = 5.0f;

    /// The controller in the scene, found again when the kept one is gone.
    static MusicController* instance();

    /// Battle music now, back to the default kBattleHoldSeconds after the last call.
    void SetMusicTypeBATTLE();
    void SetMusicTypeDEFAULT();
    void SetMusicType(BackMusicType type);

    /// Where on the 24-unit cycle the timed tracks are now. The day clock installs itself here;
    /// until then the cycle is the game time in hours since start.
    using ScheduleClock = std::function<float()>;
    static void SetScheduleClock(ScheduleClock clock);
    static float ScheduleTime();

    /// Time lies between start and end, in either order, bounds included.
    static bool inTime(float time, float start, float end);

    void Start() override;

private:
    void playTimedTracks();
    engine::InvokeHandle m_returnToDefault;
};
