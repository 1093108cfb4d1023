/*
 * Reads and writes the player's settings through the current engine's store, falling back to
 * defaults when no engine is running. Fog, auto distance, camera distance and the forced quality
 * level are also held in one process-wide State, and its first use through instance() applies the
 * stored quality level to the graphics target. A change of quality flows on to the draw distance,
 * which is stored as a setting of its own. On a new engine, ResetForNewRun must come before the
 * first read, or values cached from the old store would be returned.
 */
#include "core/MyGameManager.h"

#include "core/GraphicsTarget.h"
#include "core/Localization.h"
#include "core/MyUtils.h"
#include "core/PlayerPrefsX.h"
#include "core/WorldEvents.h"
#include "engine/app/Engine.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>

namespace {
// Looked up on each call and not kept, because the engine can be replaced within the process; null
// when none is running.
engine::SettingsStore* settings() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}
int readInt(const char* key, int fallback) {
    engine::SettingsStore* s = settings();
    return s ? s->getInt(key, fallback) : fallback;
}
float readFloat(const char* key, float fallback) {
    engine::SettingsStore* s = settings();
    return s ? s->getFloat(key, fallback) : fallback;
}
// Flushes at once; with no store the value is dropped silently.
void writeInt(const char* key, int value) {
    if (engine::SettingsStore* s = settings()) {
        s->setInt(key, value);
        s->save();
    }
}
void writeFloat(const char* key, float value) {
    if (engine::SettingsStore* s = settings()) {
        s->setFloat(key, value);
        s->save();
    }
}
} // namespace

// What is remembered between calls. An empty optional means "not read yet", which a plain false or
// 0 could not express; a negative forcedQualityLevel means none is forced.
struct MyGameManager::State {
    bool initialised = false;
    int forcedQualityLevel = -1;
    std::optional<bool> fog;
    std::optional<bool> autoDistance;
    std::optional<int> cameraDistance;
    bool resetTold = false;
    bool notKeptTold = false;
};

int MyGameManager::storedQualityLevel() {
    engine::SettingsStore* s = settings();
    return (s && s->hasKey("qualityLevel")) ? s->getInt("qualityLevel", 2) : 2;
}

// Gives the state without initialising it, so the reset and the two notices do not touch the
// graphics target.
MyGameManager::State& MyGameManager::rawState() {
    static State state;
    return state;
}

MyGameManager::State& MyGameManager::instance() {
    State& state = rawState();
    if (!state.initialised) {
        // Set before the work below, so that a nested call to instance() would not initialise a
        // second time.
        state.initialised = true;
        GraphicsTarget::Current().setQualityLevel(storedQualityLevel());
    }
    return state;
}

void MyGameManager::ResetForNewRun() {
    // Clears initialised as well, so the next instance() applies the stored quality level again,
    // and both notices may be shown once more.
    rawState() = State{};
}

void MyGameManager::TellIfSettingsWereReset() {
    engine::SettingsStore* s = settings();
    // The flag is set only when the notice goes out, so a call made before there is anything to
    // tell does not use it up.
    if (!s || s->damagedCopy().empty() || rawState().resetTold) return;
    rawState().resetTold = true;
    WorldEvents::BigSystemMsg(Localization::GetText("#SettingsResetMessage"));
}

void MyGameManager::TellIfSettingsAreNotKept() {
    engine::SettingsStore* s = settings();
    // Needs a store that exists but is not open; with no engine at all, nothing is told.
    if (!s || s->isOpen() || rawState().notKeptTold) return;
    rawState().notKeptTold = true;
    // Nearly always a full device: the same words as a save that found no room.
    WorldEvents::SaveToDiskError();
}

void MyGameManager::save() {
    if (engine::SettingsStore* s = settings()) s->save();
}

// A missing key reads as 0 and therefore as true, and so does a missing store: these settings are
// on until false is written.
bool MyGameManager::invertedBool(const char* key) {
    engine::SettingsStore* s = settings();
    return !s || s->getInt(key, 0) == 0;
}

void MyGameManager::invertedBool(const char* key, bool value) {
    if (engine::SettingsStore* s = settings()) {
        s->setInt(key, value ? 0 : 1);
        s->save();
    }
}

// Quality ------------------------------------------------------------------------------------

int MyGameManager::qualityLevel() {
    const int forced = instance().forcedQualityLevel;
    // Level 0 can be forced too, hence the test for >= 0.
    return forced >= 0 ? forced : storedQualityLevel();
}

void MyGameManager::qualityLevel(int value) {
    if (engine::SettingsStore* s = settings()) s->setInt("qualityLevel", value);
    // The level must be stored before this call, which reads it back through qualityLevel(). While
    // a level is forced, the draw distance follows that one and not value.
    UpdateCameraDistance();
    // For a level outside 0..2 UpdateCameraDistance stores nothing, so this is then the only
    // flush.
    save();
}

// Tells a stored 2 from the fallback 2, which qualityLevel() cannot.
bool MyGameManager::isQualitySet() {
    engine::SettingsStore* s = settings();
    return s && s->hasKey("qualityLevel");
}

int MyGameManager::forcedQualityLevel() {
    return instance().forcedQualityLevel;
}

void MyGameManager::SetForcedQualityLevel(int level) {
    // Comes first because UpdateCameraDistance reads the level back. It lives in State only and is
    // not written to the store, unlike the distance derived from it.
    instance().forcedQualityLevel = level;
    GraphicsTarget::Current().setQualityLevel(level);
    UpdateCameraDistance();
}

void MyGameManager::ResetForcedQualityLevel() {
    State& st = instance();
    st.forcedQualityLevel = -1;
    // The forced level is already cleared, so qualityLevel() gives the stored one here.
    GraphicsTarget::Current().setQualityLevel(qualityLevel());
}

void MyGameManager::UpdateCameraDistance() {
    GraphicsTarget& g = GraphicsTarget::Current();
    g.setFogEndDistance(1000);
    float storm = 0, fraction = 0;
    switch (qualityLevel()) {
    case 2:
        storm = 1.0f;
        fraction = 0.8f;
        break;
    case 1:
        storm = 0.9f;
        fraction = 0.3f;
        break;
    case 0:
        storm = 0.75f;
        fraction = 0.0f;
        break;
    default:
        return;
    }
    g.setGlobalFloat("_Storm", storm);
    SetCameraDistancePercent(fraction);
}

void MyGameManager::SetCameraDistancePercent(float fraction) {
    // A fraction of 0.25 gives 750; 1.7 is held to 1 and gives 1500.
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    cameraDistance(static_cast<int>(MinCameraDistance + (MaxCameraDistance - MinCameraDistance) * t));
}

// Cached settings ------------------------------------------------------------------------------

bool MyGameManager::fog() {
    State& st = instance();
    // Only the first read reaches the store; later ones would not notice a key changed there by
    // other means.
    if (!st.fog) st.fog = invertedBool("fog");
    return *st.fog;
}

void MyGameManager::fog(bool value) {
    // The cache is set along with the store, so later reads see the new value even when there is
    // no store to take it.
    instance().fog = value;
    invertedBool("fog", value);
}

bool MyGameManager::autoDistance() {
    State& st = instance();
    if (!st.autoDistance) st.autoDistance = invertedBool("autoDistance");
    return *st.autoDistance;
}

void MyGameManager::autoDistance(bool value) {
    instance().autoDistance = value;
    invertedBool("autoDistance", value);
}

// Has no cache to update, since the getter is constant.
void MyGameManager::autoTarget(bool value) {
    invertedBool("autoTarget", value);
}

int MyGameManager::cameraDistance() {
    State& st = instance();
    if (!st.cameraDistance) {
        engine::SettingsStore* s = settings();
        // The range is enforced by the setter, not by this read.
        st.cameraDistance = s ? s->getInt("cameraDistance", DefaultCameraDistance) : DefaultCameraDistance;
    }
    return *st.cameraDistance;
}

void MyGameManager::cameraDistance(int value) {
    const int clamped = std::clamp(value, MinCameraDistance, MaxCameraDistance);
    State& st = instance();
    // Caches the clamped value, so the reader and the store agree: 2000 becomes 1500 in both.
    st.cameraDistance = clamped;
    if (engine::SettingsStore* s = settings()) {
        s->setInt("cameraDistance", clamped);
        s->save();
    }
}

// Plain settings -------------------------------------------------------------------------------

std::string MyGameManager::language() {
    engine::SettingsStore* s = settings();
    return s ? s->getString("language", "") : std::string();
}

void MyGameManager::language(const std::string& value) {
    if (engine::SettingsStore* s = settings()) {
        s->setString("language", value);
        s->save();
    }
}

int MyGameManager::cameraSesitivity() {
    return readInt("cameraSesitivity", DefaultCameraSesitivity);
}
void MyGameManager::cameraSesitivity(int value) {
    writeInt("cameraSesitivity", value);
}

float MyGameManager::soundVolume() {
    return readFloat("soundVolume", soundVolumeDefult);
}
void MyGameManager::soundVolume(float value) {
    // Must precede the write, which would overwrite the volume being kept. Going from 0.8 to 0
    // leaves 0.8 in soundVolumeLast; setting 0 again leaves 0 there.
    soundVolumeLast(soundVolume());
    writeFloat("soundVolume", value);
}
float MyGameManager::soundVolumeLast() {
    return readFloat("soundVolumeLast", soundVolumeDefult);
}
void MyGameManager::soundVolumeLast(float value) {
    writeFloat("soundVolumeLast", value);
}

float MyGameManager::musicVolume() {
    return readFloat("musicVolume", musicVolumeDefault);
}
// Changes the stored settings only; registered tracks get the new volume when
// MyMusic::volume(value) runs.
void MyGameManager::musicVolume(float value) {
    musicVolumeLast(musicVolume());
    writeFloat("musicVolume", value);
}
float MyGameManager::musicVolumeLast() {
    return readFloat("musicVolumeLast", musicVolumeDefault);
}
void MyGameManager::musicVolumeLast(float value) {
    writeFloat("musicVolumeLast", value);
}

int MyGameManager::rateUs() {
    // -1 marks that nothing has been stored yet.
    return readInt("rateUs", -1);
}
void MyGameManager::rateUs(int value) {
    writeInt("rateUs", value);
}

// The launch flags are inverted as well, so each reads true until false is written and a fresh
// store needs no set-up.
bool MyGameManager::firstLaunchBegin() {
    return invertedBool("firstLaunchBegin");
}
void MyGameManager::firstLaunchBegin(bool value) {
    invertedBool("firstLaunchBegin", value);
}
bool MyGameManager::firstLaunchComplete() {
    return invertedBool("firstLaunchComplete");
}
void MyGameManager::firstLaunchComplete(bool value) {
    invertedBool("firstLaunchComplete", value);
}
bool MyGameManager::firstLaunch2Days() {
    return invertedBool("firstLaunch2Days");
}
void MyGameManager::firstLaunch2Days(bool value) {
    invertedBool("firstLaunch2Days", value);
}
bool MyGameManager::firstLaunch7Days() {
    return invertedBool("firstLaunch7Days");
}
void MyGameManager::firstLaunch7Days(bool value) {
    invertedBool("firstLaunch7Days", value);
}
bool MyGameManager::firstLaunch14Days() {
    return invertedBool("firstLaunch14Days");
}
void MyGameManager::firstLaunch14Days(bool value) {
    invertedBool("firstLaunch14Days", value);
}
bool MyGameManager::firstLaunch30Days() {
    return invertedBool("firstLaunch30Days");
}
void MyGameManager::firstLaunch30Days(bool value) {
    invertedBool("firstLaunch30Days", value);
}

std::int64_t MyGameManager::firstLaunchTime() {
    // The fallback is the time of this call, so until a value is stored two reads can differ.
    return PlayerPrefsX::GetLong("firstLaunchTime", MSystem::Utility::MyUtils::getTime());
}

void MyGameManager::firstLaunchTime(std::int64_t value) {
    PlayerPrefsX::SetLong("firstLaunchTime", value);
    save();
}
