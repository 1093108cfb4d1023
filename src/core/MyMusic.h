#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// One music track on its object's audio source. Tracks share one global music volume, each
/// scaled by its localVolume, and are registered by object name (the first of a name stays).
class MyMusic : public engine::Component {
public:
    float localVolume = 1;

    static float volume();
    static void volume(float value);
    /// The registered track of that name, or none.
    static MyMusic* find(std::string_view name);
    static std::size_t registeredCount();
    /// A track found in the scene; when there is none, both registries are emptied.
    static MyMusic* instance();

    void play();
    void stop();
    engine::AudioSource* audioSource();
    std::shared_ptr<engine::AudioClip> clip();

    static void stop(std::string_view name);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static void clearResumeList();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::AudioSource> m_source;
    int m_unloadListener = -1; // every scene unload empties the registries
};
