#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <string_view>
#include <vector>

/// One sound of the game on its object's audio source. All live sounds share one global volume
/// (each scaled by its localVolume), and the application pauses and resumes them together.
class MySound : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    bool isGuiSound = false; ///< one-shot plays that overlap; never paused with the rest
    bool is2DSound = true;
    bool renameAsClipName = false;
    bool requireInstantiation = false;
    float localVolume = 1;
    float pitchMin = 1;
    float pitchMax = 1;
    /// The clips this sound can play; the last one is its default.
    std::vector<Clip> multipleSounds;
    bool debugLog = false;

    static float volume();
    /// Stores the global volume and applies it to every live sound at once.
    static void volume(float value);
    static const std::vector<MySound*>& sounds();
    static std::size_t pausedCount();

    /// The default (last) clip, when the object is active.
    void play(float delay = 0);
    /// A clip drawn at random, when the object is active.
    void playRandom(float delay = 0);
    /// The clip at index; an index outside the list plays the last one.
    void playArray(int index, float delay);
    void stop();
    void pause();
    bool isPlaying();
    engine::AudioSource* audioSource();
    Clip clip();
    /// The source's pitch and looping; without a source they read 1 and off.
    float pitch();
    void pitch(float value);
    bool loop();
    void loop(bool value);
    /// Sets the source's clip and makes it the default.
    void clip(Clip value);

    /// Pauses every playing sound except interface sounds and those in ignore, remembering them.
    static void pauseAll(const std::vector<MySound*>& ignore = {});
    /// Plays every remembered sound that still exists from its default clip, then forgets them.
    static void resumeAll();
    static void stopAll();
    /// Stops the first live sound whose object has that name.
    static void stop(std::string_view name);
    static void clearResumeList();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> m_source;
};
