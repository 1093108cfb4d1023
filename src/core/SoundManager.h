#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <vector>

/// The main menu's sound and music player. The first one stays through scene loads; a later
/// copy removes its own object.
class SoundManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    Clip mainMenuClip;
    Clip battleSearchClip;
    std::vector<Clip> battleClips;
    float volumeMainMenuMusic = 1;

    static SoundManager* instance();

    bool SoundEnabled() const { return true; }
    /// Sets the listener volume to 1.
    void SoundEnabled(bool value);
    bool MusicEnabled() const { return true; }
    void MusicEnabled(bool value);
    void AdjustListener();

    /// Plays the clip once on the sound source; no clip, no sound.
    void PlaySound(const Clip& clip, float volume);
    void PlayRandomSound(const std::vector<Clip>& clips, float volume);
    bool IsPlayingSound() const;
    Clip GetRandomBattleClip();
    void PlayMainMenuMusic();
    void PlayBattleSearchMusic();
    void PlayMusic(const Clip& clip, float volume, bool randomStart, bool loop);
    void SetVolumeMusic(float volume);
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();

    engine::AudioSource* soundSource() const { return m_soundSource.get(); }
    engine::AudioSource* musicSource() const { return m_musicSource.get(); }

    void Awake() override;

private:
    engine::Ref<engine::AudioSource> m_soundSource;
    engine::Ref<engine::AudioSource> m_musicSource;
};
