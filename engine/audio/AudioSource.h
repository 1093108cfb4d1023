#pragma once

#include "engine/objects/Component.h"

#include <memory>

namespace engine {

class Audio;
class AudioClip;

enum class AudioRolloff { Logarithmic, Linear };

/// Plays clips from its object: play (restarting), delayed play, overlapping one-shots, pause,
/// stop, volume, pitch, looping, and 2-D or 3-D with distance roll-off between minDistance and
/// maxDistance.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Stops the source when it changes the clip.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    void setVolume(float v);
    float pitch() const { return m_pitch; }
    void setPitch(float p);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    /// 3-D: heard from the object's position with roll-off; 2-D: at the listener, full volume.
    bool spatial() const { return m_spatial; }
    void setSpatial(bool spatial);
    float minDistance() const { return m_minDistance; }
    float maxDistance() const { return m_maxDistance; }
    AudioRolloff rolloff() const { return m_rolloff; }
    void setRolloff(AudioRolloff mode, float minDistance, float maxDistance);
    bool ignoreListenerVolume() const { return m_ignoreListenerVolume; }
    void setIgnoreListenerVolume(bool ignore);
    bool ignoreListenerPause() const { return m_ignoreListenerPause; }
    void setIgnoreListenerPause(bool ignore) { m_ignoreListenerPause = ignore; }

    /// Plays the clip from the start (or from the position set by setTime), restarting it.
    void play();
    /// Plays after that many seconds (of unscaled time, held while audio is paused).
    void playDelayed(float seconds);
    /// Plays a clip once over whatever this source is doing; several can overlap.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    void pause();
    void unPause();
    /// Stops the clip, its one-shots and a pending delayed play.
    void stop();
    /// Playing, or waiting for a delayed start; a paused source is not playing.
    bool isPlaying() const;
    /// Play position in seconds.
    float time() const;
    void setTime(float seconds);

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;
    Audio* audio() const;
    unsigned source();
    void applyGain();
    void applySpatial();
    void syncPosition();
    void startNow();

    std::shared_ptr<AudioClip> m_clip;
    Audio* m_audio = nullptr; // the system this source's device objects belong to
    unsigned m_source = 0;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_spatial = false;
    float m_minDistance = 1;
    float m_maxDistance = 500;
    AudioRolloff m_rolloff = AudioRolloff::Logarithmic;
    bool m_ignoreListenerVolume = false;
    bool m_ignoreListenerPause = false;
    float m_delay = -1; // seconds to a delayed start; below 0: none pending
    float m_startTime = 0;
    bool m_pausedByListener = false;
};

} // namespace engine
