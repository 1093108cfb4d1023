/*
 * Switches the background groups between battle and default music and, once a second, offers a
 * start to the timed tracks whose window covers the present schedule time. Each battle call
 * re-arms a single delayed return to the default, so repeated calls keep the battle music going.
 * The schedule clock is process-wide and separate from the component, so it can be installed
 * before a controller exists.
 */
#include "core/MusicController.h"

#include "engine/app/Engine.h"

#include <cmath>

namespace {

MusicController::ScheduleClock& scheduleClock() {
    static MusicController::ScheduleClock clock;
    return clock;
}

engine::Ref<MusicController>& kept() {
    static engine::Ref<MusicController> ref;
    return ref;
}

} // namespace

MusicController* MusicController::instance() {
    if (MusicController* c = kept().get()) return c;
    engine::Engine* e = engine::Engine::current();
    kept() = e ? e->findObjectOfType<MusicController>() : nullptr;
    return kept().get();
}

void MusicController::SetMusicTypeBATTLE() {
    SetMusicType(BackMusicType::BATTLE);
    // Without the cancel, an earlier call's timer would end the battle music too soon: calls at 0
    // s and 3 s would return at 5 s, not 8 s.
    cancelInvoke(m_returnToDefault);
    m_returnToDefault = invoke([this] { SetMusicTypeDEFAULT(); }, kBattleHoldSeconds);
}

void MusicController::SetMusicTypeDEFAULT() {
    SetMusicType(BackMusicType::DEFAULT);
}

void MusicController::SetMusicType(BackMusicType type) {
    for (BackMusic& group : backMusic)
        group.SetType(type);
}

void MusicController::SetScheduleClock(ScheduleClock clock) {
    scheduleClock() = std::move(clock);
}

float MusicController::ScheduleTime() {
    if (scheduleClock()) return scheduleClock()();
    engine::Engine* e = engine::Engine::current();
    const double hours = e ? e->time().time() / 3600.0 : 0.0;
    // Wraps onto the cycle: 90000 s of game time is 25 hours, which gives 1.
    return float(std::fmod(hours, 24.0));
}

bool MusicController::inTime(float time, float start, float end) {
    return start <= end ? (time >= start && time <= end) : (time >= end && time <= start);
}

void MusicController::Start() {
    invokeRepeating([this] { playTimedTracks(); }, 1.0f, 1.0f);
}

void MusicController::playTimedTracks() {
    const float now = ScheduleTime();
    // Windows are tested on the schedule cycle but rests are counted in game seconds, so Play gets
    // this and not now.
    const double gameTime = engine().time().time();
    for (MusicEnterval& m : musics)
        if (inTime(now, m.start, m.end)) m.Play(gameTime);
}
