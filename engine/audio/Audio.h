#pragma once

#include "engine/app/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioOutput {
    Device,   ///< the default sound device; falls back to Null when there is none
    Null,     ///< mixes in step with the frame clock and throws the sound away (headless runs)
    Loopback, ///< mixes only when asked, into memory (tests that check what was mixed)
};

/// The sound system on OpenAL Soft: device and context, clip buffers, the one-shot voices, the
/// listener's volume and the global pause. Sources (AudioSource components) reach it through the
/// engine; without one installed they stay silent.
class Audio : public EngineSystem {
public:
    /// None (with an error line) only when even the in-memory mixer cannot be had.
    static std::unique_ptr<Audio> open(AudioOutput output, int frequency = 44100);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioOutput output() const { return m_output; }
    int frequency() const { return m_frequency; }

    /// Scales every source except those that ignore the listener's volume. Clamped to 0..1.
    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume);
    /// Pauses every playing source (and delayed start) except those that ignore the pause;
    /// un-pausing resumes exactly those.
    bool paused() const { return m_paused; }
    void setPaused(bool paused);

    /// Moves 3-D sources and the listener to their objects, starts delayed plays that are due,
    /// frees voices and buffers nothing uses; with the null output, mixes dt of sound. The engine
    /// calls it after the frame's updates with unscaled time.
    void update(float dt);
    void lateFrame(Engine& engine) override;

    /// Loopback output only: mixes that many frames and returns them as interleaved stereo floats.
    std::vector<float> render(int frames);

    // Used by AudioSource.
    unsigned createSource();
    void destroySource(unsigned source);
    unsigned buffer(const std::shared_ptr<AudioClip>& clip);
    /// A free voice for a one-shot play of clip; 0 when all are busy (the sound is dropped).
    unsigned voice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale);
    void forEachVoice(const AudioSource& owner, void (*fn)(unsigned voice));
    void registerSource(AudioSource* s);
    void unregisterSource(AudioSource* s);
    bool distanceModelPerSource() const { return m_perSourceModel; }

    static constexpr int kMaxVoices = 32;

private:
    Audio() = default;

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer = 0;
    };
    struct Voice {
        unsigned source = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        bool pausedByListener = false;
    };

    AudioOutput m_output = AudioOutput::Null;
    int m_frequency = 44100;
    void* m_device = nullptr;
    void* m_context = nullptr;
    void (*m_renderSamples)(void*, void*, int) = nullptr;
    float m_listenerVolume = 1;
    bool m_paused = false;
    bool m_perSourceModel = false;
    double m_pendingFrames = 0;
    std::vector<float> m_scratch;
    std::unordered_map<std::uint64_t, Buffer> m_buffers;
    std::vector<Voice> m_voices;
    std::vector<AudioSource*> m_sources;

    friend class AudioSource;
};

} // namespace engine
