/*
 * Plays sound through OpenAL, either on a real device or by mixing into memory. Registered sources
 * carry their own OpenAL source, while a capped pool of voices serves additional sounds on their
 * behalf; both draw on sample buffers shared per clip. Once a frame, update moves the listener,
 * starts delayed sources, reclaims finished voices, drops unused buffers and, for discarded
 * output, advances the mixer. A context must be current before the other OpenAL calls, which open
 * arranges.
 */
#include "engine/audio/Audio.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/objects/Transform.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

ALCdevice* dev(void* d) {
    return static_cast<ALCdevice*>(d);
}

/// Our world is left-handed (+Z forward), OpenAL's right-handed: mirror Z.
void toAl(const glm::vec3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

} // namespace

// Returns null on failure; the unique_ptr then runs the destructor, which releases whatever was
// already opened. A missing device is not a failure but turns the request into Null output. The
// frequency is passed to the context only for in-memory mixing.
std::unique_ptr<Audio> Audio::open(AudioOutput output, int frequency) {
    std::unique_ptr<Audio> a(new Audio);
    a->m_frequency = frequency;
    if (output == AudioOutput::Device) {
        if (ALCdevice* d = alcOpenDevice(nullptr)) {
            a->m_device = d;
            a->m_output = AudioOutput::Device;
            a->m_context = alcCreateContext(d, nullptr);
        } else {
            Log::warning("no sound device; sound is mixed and discarded");
            output = AudioOutput::Null;
        }
    }
    if (output != AudioOutput::Device) {
        // Nothing reaches a speaker: the library's null device spares it probing (and loading)
        // the system's sound servers, which is most of its start-up. A setting of the player's
        // own wins. The library reads this once, on its first call.
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::error("the OpenAL library cannot mix into memory (no ALC_SOFT_loopback)");
            return nullptr;
        }
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        a->m_renderSamples =
            reinterpret_cast<void (*)(void*, void*, int)>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        ALCdevice* d = openLoopback ? openLoopback(nullptr) : nullptr;
        if (!d || !a->m_renderSamples) {
            Log::error("cannot open the in-memory mixer");
            return nullptr;
        }
        a->m_device = d;
        a->m_output = output;
        // Pairs of name and value ended by a zero. Stereo float is what the mixing calls rely on
        // when they size their buffers at two floats per frame.
        ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_FREQUENCY,
                          frequency,
                          ALC_HRTF_SOFT,
                          ALC_FALSE,
                          0};
        a->m_context = alcCreateContext(d, attrs);
    }
    if (!a->m_context || !alcMakeContextCurrent(static_cast<ALCcontext*>(a->m_context))) {
        Log::error("cannot create a sound context");
        return nullptr;
    }
    // Extension queries for AL need the current context made just above. With the extension, each
    // source can choose its own distance model instead of the global one set below.
    a->m_perSourceModel = alIsExtensionPresent("AL_EXT_source_distance_model");
    if (a->m_perSourceModel) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return a;
}

Audio::~Audio() {
    // Sources may outlive this object, so their back pointer and OpenAL name are cleared before
    // the context goes. Voices are deleted ahead of the buffers because OpenAL refuses to delete a
    // buffer still attached to a source.
    for (AudioSource* s : m_sources) {
        s->m_audio = nullptr;
        s->m_source = 0;
    }
    for (Voice& v : m_voices)
        alDeleteSources(1, &v.source);
    for (auto& [id, b] : m_buffers)
        alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    if (m_context) alcDestroyContext(static_cast<ALCcontext*>(m_context));
    if (m_device) alcCloseDevice(dev(m_device));
}

void Audio::registerSource(AudioSource* s) {
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

// Must run before the source is freed, since voices and the list hold raw pointers to it. Its
// voices are cut off and return to the pool.
void Audio::unregisterSource(AudioSource* s) {
    std::erase(m_sources, s);
    for (Voice& v : m_voices)
        if (v.owner == s) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.owner = nullptr;
            v.clip.reset();
        }
}

unsigned Audio::createSource() {
    ALuint s = 0;
    alGenSources(1, &s);
    return s;
}

void Audio::destroySource(unsigned source) {
    ALuint s = source;
    alSourceStop(s);
    alDeleteSources(1, &s);
}

unsigned Audio::buffer(const std::shared_ptr<AudioClip>& clip) {
    // Creates an empty entry on first use, and the samples are uploaded once per clip id. The
    // entry does not keep the clip alive; update tests for expiry and deletes the buffer.
    Buffer& b = m_buffers[clip->id()];
    if (!b.buffer) {
        alGenBuffers(1, &b.buffer);
        alBufferData(b.buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip->samples().data(), ALsizei(clip->samples().size() * sizeof(std::int16_t)),
                     clip->frequency());
        b.clip = clip;
    }
    return b.buffer;
}

// Gives the owner a free voice, growing the pool up to kMaxVoices, and returns 0 when all are
// busy. It neither starts the sound nor sets gain or position. A reused voice is still in the
// stopped state, so it has to be started before the next update, which would otherwise reclaim it.
unsigned Audio::voice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Voice* free = nullptr;
    for (Voice& v : m_voices)
        if (!v.owner) {
            free = &v;
            break;
        }
    if (!free) {
        if (int(m_voices.size()) >= kMaxVoices) return 0;
        Voice v;
        v.source = createSource();
        m_voices.push_back(std::move(v));
        free = &m_voices.back();
    }
    free->owner = &owner;
    free->clip = clip;
    free->volumeScale = volumeScale;
    free->pausedByListener = false;
    alSourcei(free->source, AL_BUFFER, ALint(buffer(clip)));
    alSourcei(free->source, AL_LOOPING, AL_FALSE);
    return free->source;
}

void Audio::forEachVoice(const AudioSource& owner, void (*fn)(unsigned)) {
    for (Voice& v : m_voices)
        if (v.owner == &owner) fn(v.source);
}

void Audio::setListenerVolume(float volume) {
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (AudioSource* s : m_sources)
        s->applyGain();
}

void Audio::setPaused(bool paused) {
    // More than a shortcut: a second pause would find the sources already paused, clear their
    // pausedByListener marks, and leave them silent on resume.
    if (paused == m_paused) return;
    m_paused = paused;
    for (AudioSource* s : m_sources) {
        if (s->m_ignoreListenerPause || !s->m_source) continue;
        if (paused) {
            ALint state = 0;
            alGetSourcei(s->m_source, AL_SOURCE_STATE, &state);
            // Remembers only what was really playing, so a source that was paused or stopped on
            // its own is not started by the resume.
            s->m_pausedByListener = state == AL_PLAYING;
            if (s->m_pausedByListener) alSourcePause(s->m_source);
        } else if (s->m_pausedByListener) {
            s->m_pausedByListener = false;
            alSourcePlay(s->m_source);
        }
    }
    for (Voice& v : m_voices) {
        if (!v.owner || v.owner->m_ignoreListenerPause) continue;
        if (paused) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            v.pausedByListener = state == AL_PLAYING;
            if (v.pausedByListener) alSourcePause(v.source);
        } else if (v.pausedByListener) {
            v.pausedByListener = false;
            alSourcePlay(v.source);
        }
    }
}

void Audio::update(float dt) {
    if (const AudioListener* l = AudioListener::current()) {
        // The orientation is six floats, forward then up, both mirrored like the position. With no
        // listener, the last placement stays in force.
        float p[3], o[6];
        toAl(l->transform().position(), p);
        toAl(l->transform().forward(), o);
        toAl(l->transform().up(), o + 3);
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, o);
    }
    for (AudioSource* s : m_sources) {
        // A negative delay means no start is pending. Delays stand still during a pause unless the
        // source ignores it. With 0.5 s left and steps of 0.2 s, the source starts on the third
        // update.
        if (s->m_delay >= 0 && !(m_paused && !s->m_ignoreListenerPause)) {
            s->m_delay -= dt;
            if (s->m_delay <= 0) {
                // Cleared before the start, so a delay set by startNow is not overwritten.
                // startNow must not register or unregister sources, as that would invalidate this
                // loop.
                s->m_delay = -1;
                s->startNow();
            }
        }
        if (s->m_spatial && s->m_source) s->syncPosition();
    }
    for (Voice& v : m_voices) {
        if (!v.owner) continue;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // Paused voices are in another state and keep their owner. The buffer is detached here so
        // that the sweep below can delete it.
        if (state == AL_STOPPED) {
            alSourcei(v.source, AL_BUFFER, 0);
            v.owner = nullptr;
            v.clip.reset();
        }
    }
    // Buffers of clips nobody holds any more.
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
    // In-memory time moves only when samples are mixed. Without this step sounds would not reach
    // their end, and their voices would stay taken.
    if (m_output == AudioOutput::Null && dt > 0) {
        // At most a second at a time, so a stall does not allocate a huge scratch buffer.
        m_pendingFrames += std::min(double(dt), 1.0) * m_frequency;
        // The fraction is carried over so that rounding does not slow the sound: at 44100 Hz,
        // steps of 0.125 s are 5512.5 frames, mixed as 5512 and then 5513.
        int frames = int(m_pendingFrames);
        m_pendingFrames -= frames;
        if (frames > 0) {
            m_scratch.resize(std::size_t(frames) * 2);
            m_renderSamples(m_device, m_scratch.data(), frames);
        }
    }
}

void Audio::lateFrame(Engine& engine) {
    // Unscaled time keeps delays and mixing at real pace when game time is slowed or stopped.
    // Running after LateUpdate, it sees the positions set there.
    update(engine.time().unscaledDeltaTime());
}

std::vector<float> Audio::render(int frames) {
    std::vector<float> out;
    // Loopback output advances only through this call, so the caller sets the pace. The result is
    // interleaved stereo: 100 frames give 200 floats.
    if (m_output != AudioOutput::Loopback || frames <= 0) return out;
    out.resize(std::size_t(frames) * 2);
    m_renderSamples(m_device, out.data(), frames);
    return out;
}

} // namespace engine
