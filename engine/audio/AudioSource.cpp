/*
 * Drives one OpenAL source for the main clip, plus the shared voices that carry its one-shots. The
 * device source is made on first need by source(), which also registers with the audio system;
 * until then setters only store their values, which source() applies later. One-shots are found by
 * scanning the system's voices for this owner, so gain, placement, pause and stop reach them too.
 * Playing goes through startNow, while a delayed play only stores the time left in m_delay.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/objects/GameObject.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

namespace engine {

// A source that never reached the device has no m_audio and nothing to give back.
AudioSource::~AudioSource() {
    if (m_audio) {
        m_audio->unregisterSource(this);
        if (m_source) m_audio->destroySource(m_source);
    }
}

Audio* AudioSource::audio() const {
    if (m_audio) return m_audio;
    return engine().system<Audio>();
}

// Gives 0 when no audio system is installed, which callers take as "stay silent". m_audio must be
// set before applyGain and applySpatial, as both return at once without it.
unsigned AudioSource::source() {
    if (m_source) return m_source;
    m_audio = audio();
    if (!m_audio) return 0;
    m_audio->registerSource(this);
    m_source = m_audio->createSource();
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
    applyGain();
    applySpatial();
    return m_source;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    if (m_source) {
        // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped
        // first. One-shots play on.
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
    }
    m_delay = -1;
    m_clip = std::move(clip);
}

// The factors multiply: volume 0.5, listener volume 0.5 and a one-shot scale of 0.5 give that
// voice a gain of 0.125.
void AudioSource::applyGain() {
    if (!m_audio) return;
    float listener = m_ignoreListenerVolume ? 1.0f : m_audio->listenerVolume();
    if (m_source) alSourcef(m_source, AL_GAIN, m_volume * listener);
    for (auto& v : m_audio->m_voices)
        if (v.owner == this) alSourcef(v.source, AL_GAIN, m_volume * listener * v.volumeScale);
}

void AudioSource::applySpatial() {
    auto apply = [&](unsigned s) {
        // A 2-D source is placed relative to the listener at distance zero with no roll-off, so
        // moving the object or the listener changes nothing.
        alSourcei(s, AL_SOURCE_RELATIVE, m_spatial ? AL_FALSE : AL_TRUE);
        if (!m_spatial) {
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
            return;
        }
        alSourcef(s, AL_REFERENCE_DISTANCE, m_minDistance);
        alSourcef(s, AL_MAX_DISTANCE, m_maxDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, 1);
        // With the inverse model and a minimum distance of 1, a source 4 units away plays at a
        // quarter of its gain; the linear one falls evenly to silence at the maximum distance.
        if (m_audio->distanceModelPerSource())
            alSourcei(s, AL_DISTANCE_MODEL,
                      m_rolloff == AudioRolloff::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                        : AL_INVERSE_DISTANCE_CLAMPED);
    };
    if (!m_audio) return;
    if (m_source) apply(m_source);
    for (auto& v : m_audio->m_voices)
        if (v.owner == this) apply(v.source);
    syncPosition();
}

void AudioSource::syncPosition() {
    if (!m_spatial || !m_audio) return;
    glm::vec3 p = transform().position();
    // OpenAL's axes are right-handed, so z is flipped: an object at (1, 2, 3) is placed at (1, 2,
    // -3).
    if (m_source) alSource3f(m_source, AL_POSITION, p.x, p.y, -p.z);
    for (auto& v : m_audio->m_voices)
        if (v.owner == this) alSource3f(v.source, AL_POSITION, p.x, p.y, -p.z);
}

void AudioSource::setVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    applyGain();
}

void AudioSource::setPitch(float p) {
    // OpenAL takes pitches in (0, inf); keep a sane range.
    m_pitch = std::clamp(p, 0.01f, 8.0f);
    // One-shots already sounding keep the pitch they started with.
    if (m_source) alSourcef(m_source, AL_PITCH, m_pitch);
}

void AudioSource::setLoop(bool loop) {
    m_loop = loop;
    if (m_source) alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::setSpatial(bool spatial) {
    m_spatial = spatial;
    applySpatial();
}

void AudioSource::setRolloff(AudioRolloff mode, float minDistance, float maxDistance) {
    m_rolloff = mode;
    m_minDistance = std::max(minDistance, 0.0f);
    // The maximum never falls below the minimum: 10 and 5 become 10 and 10.
    m_maxDistance = std::max(maxDistance, m_minDistance);
    applySpatial();
}

void AudioSource::setIgnoreListenerVolume(bool ignore) {
    m_ignoreListenerVolume = ignore;
    applyGain();
}

void AudioSource::startNow() {
    unsigned s = source();
    if (!s || !m_clip) return;
    // Restarts a playing clip and makes the source accept a new buffer.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(m_audio->buffer(m_clip)));
    alSourcef(s, AL_PITCH, m_pitch);
    applyGain();
    syncPosition();
    // An offset set on a stopped source takes effect at the next play. It is used once, so a later
    // play begins at zero again.
    if (m_startTime > 0) alSourcef(s, AL_SEC_OFFSET, std::min(m_startTime, m_clip->length()));
    m_startTime = 0;
    m_pausedByListener = false;
    alSourcePlay(s);
    // Started while audio is paused: held until the pause ends, like everything else.
    if (m_audio->paused() && !m_ignoreListenerPause) {
        alSourcePause(s);
        m_pausedByListener = true;
    }
}

void AudioSource::play() {
    // Cancels a pending delayed start, which would otherwise restart the clip later.
    m_delay = -1;
    startNow();
}

void AudioSource::playDelayed(float seconds) {
    if (seconds <= 0) {
        play();
        return;
    }
    // Needed even though nothing sounds yet: it registers this object with the audio system, whose
    // update starts the plays that are due.
    if (!source()) return;
    alSourceStop(m_source);
    m_delay = seconds;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !source()) return;
    unsigned v = m_audio->voice(*this, clip, std::max(volumeScale, 0.0f));
    if (!v) return;
    alSourcef(v, AL_PITCH, m_pitch);
    applyGain();
    applySpatial();
    alSourcePlay(v);
    // Pausing only affects a source that is playing, so the voice must be started first.
    if (m_audio->paused() && !m_ignoreListenerPause) alSourcePause(v);
}

void AudioSource::pause() {
    if (!m_source) return;
    alSourcePause(m_source);
    m_audio->forEachVoice(*this, [](unsigned v) { alSourcePause(v); });
}

void AudioSource::unPause() {
    if (!m_source) return;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Only a paused source is resumed; playing a stopped one would start it from the beginning.
    if (state == AL_PAUSED) alSourcePlay(m_source);
    m_audio->forEachVoice(*this, [](unsigned v) {
        ALint st = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &st);
        if (st == AL_PAUSED) alSourcePlay(v);
    });
}

void AudioSource::stop() {
    m_delay = -1;
    m_pausedByListener = false;
    if (!m_source) return;
    alSourceStop(m_source);
    m_audio->forEachVoice(*this, [](unsigned v) { alSourceStop(v); });
}

// One-shots do not count: only the main clip or its pending start does.
bool AudioSource::isPlaying() const {
    if (m_delay >= 0) return true;
    if (!m_source) return false;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioSource::time() const {
    if (!m_source) return m_startTime;
    ALfloat t = 0;
    alGetSourcef(m_source, AL_SEC_OFFSET, &t);
    return t;
}

// A playing or paused clip jumps at once; otherwise the position waits for the next startNow,
// which limits it to the clip's length.
void AudioSource::setTime(float seconds) {
    seconds = std::max(seconds, 0.0f);
    ALint state = 0;
    if (m_source) alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (m_clip && (state == AL_PLAYING || state == AL_PAUSED))
        alSourcef(m_source, AL_SEC_OFFSET, std::min(seconds, m_clip->length()));
    else
        m_startTime = seconds;
}

void AudioSource::OnDisable() {
    stop();
}
void AudioSource::OnDestroy() {
    stop();
}

} // namespace engine
