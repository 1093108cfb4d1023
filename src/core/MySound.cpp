/*
 * Plays sounds through their objects' audio sources and keeps one registry of them for the shared
 * volume and for pausing, resuming and stopping in bulk. Awake enters a sound in the registry and
 * OnDestroy takes it out. play and playRandom pick an index and hand it to playArray, which sets
 * volume and pitch before it starts the clip. Without an audio source the calls do nothing to the
 * sound or return defaults.
 */
#include "core/MySound.h"

#include "core/MyGameManager.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <algorithm>

namespace {

struct Registry {
    float volume = 1;
    // Plain pointers, in the order of Awake; OnDestroy must remove each one before its sound goes
    // away.
    std::vector<MySound*> sounds;
    // References rather than pointers, as a sound may be destroyed between the pause and the
    // resume.
    std::vector<engine::Ref<MySound>> resume;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

float MySound::volume() {
    return registry().volume;
}

void MySound::volume(float value) {
    registry().volume = value;
    // With a localVolume of 0.5, a value of 0.8 sets the source to 0.4.
    for (MySound* s : registry().sounds)
        if (engine::AudioSource* src = s->audioSource()) src->setVolume(s->localVolume * value);
}

const std::vector<MySound*>& MySound::sounds() {
    return registry().sounds;
}
// Sounds destroyed since the pause still count until the list is resumed or cleared.
std::size_t MySound::pausedCount() {
    return registry().resume.size();
}

engine::AudioSource* MySound::audioSource() {
    // Looked up once and kept; while none is found, the next call searches again.
    if (!m_source) m_source = gameObject().getComponent<engine::AudioSource>();
    return m_source.get();
}

void MySound::Awake() {
    // A new sound isn't in the list yet, so this call misses its source, which gets its volume
    // further down.
    volume(MyGameManager::soundVolume());
    auto& list = registry().sounds;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    engine::AudioSource* src = audioSource();
    if (!src) return;
    src->setVolume(localVolume * volume());
    if (is2DSound) src->setSpatial(false);
    // The source's own clip joins at the end and so becomes the default: {A, B} with C on the
    // source gives {A, B, C}. With A on the source the list stays as it is and B remains the
    // default.
    if (const Clip& c = src->clip();
        c && std::find(multipleSounds.begin(), multipleSounds.end(), c) == multipleSounds.end())
        multipleSounds.push_back(c);
    if (renameAsClipName && src->clip()) gameObject().setName(src->clip()->name());
}

void MySound::OnDestroy() {
    auto& list = registry().sounds;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MySound::play(float delay) {
    if (!gameObject().activeInHierarchy()) return;
    playArray(int(multipleSounds.size()) - 1, delay);
}

void MySound::playRandom(float delay) {
    if (!gameObject().activeInHierarchy() || multipleSounds.empty()) return;
    playArray(engine().random().range(0, int(multipleSounds.size())), delay);
}

void MySound::playArray(int index, float delay) {
    if (debugLog) engine::Log::info("Play {}", gameObject().name());
    engine::AudioSource* src = audioSource();
    // A sound without clips has nothing to play (the index would fall outside the list).
    if (!src || multipleSounds.empty()) return;
    src->setVolume(localVolume * volume());
    // Only a sound with a spread of pitches draws one: a plain sound leaves the game's random
    // stream alone, so what the player hears never changes what happens.
    src->setPitch(pitchMin < pitchMax ? engine().random().range(pitchMin, pitchMax) : pitchMin);
    const int last = int(multipleSounds.size()) - 1;
    // With three clips, -1 and 7 both give index 2.
    if (index < 0 || index > last) index = last;
    const Clip& c = multipleSounds[std::size_t(index)];
    // An interface one-shot leaves the source's clip alone: changing it would cut the earlier
    // plays that are still sounding.
    if (isGuiSound && delay <= 0) {
        src->playOneShot(c);
        return;
    }
    // A delayed interface sound comes here too and takes over the source's clip.
    if (src->clip() != c) src->setClip(c);
    if (delay > 0)
        src->playDelayed(delay);
    else
        src->play();
}

void MySound::stop() {
    if (engine::AudioSource* src = audioSource()) src->stop();
}

void MySound::pause() {
    if (engine::AudioSource* src = audioSource()) src->pause();
}

bool MySound::isPlaying() {
    engine::AudioSource* src = audioSource();
    return src && src->isPlaying();
}

float MySound::pitch() {
    engine::AudioSource* src = audioSource();
    return src ? src->pitch() : 1.0f;
}

// Lasts until the next playArray, which sets the pitch from pitchMin and pitchMax again.
void MySound::pitch(float value) {
    if (engine::AudioSource* src = audioSource()) src->setPitch(value);
}

bool MySound::loop() {
    engine::AudioSource* src = audioSource();
    return src && src->loop();
}

void MySound::loop(bool value) {
    if (engine::AudioSource* src = audioSource()) src->setLoop(value);
}

MySound::Clip MySound::clip() {
    engine::AudioSource* src = audioSource();
    return src ? src->clip() : nullptr;
}

void MySound::clip(Clip value) {
    // The source must take the clip before value is moved into the list.
    if (engine::AudioSource* src = audioSource()) src->setClip(value);
    if (multipleSounds.empty())
        multipleSounds.push_back(std::move(value));
    else
        multipleSounds.back() = std::move(value);
}

void MySound::pauseAll(const std::vector<MySound*>& ignore) {
    for (MySound* s : registry().sounds) {
        if (s->isGuiSound || !s->isPlaying()) continue;
        if (std::find(ignore.begin(), ignore.end(), s) != ignore.end()) continue;
        s->pause();
        registry().resume.emplace_back(s);
    }
}

void MySound::resumeAll() {
    // Swap out first: play may run code that pauses again.
    auto paused = std::move(registry().resume);
    registry().resume.clear();
    for (auto& ref : paused)
        if (MySound* s = ref.get()) {
            if (engine::AudioSource* src = s->audioSource()) src->setVolume(s->localVolume * volume());
            // A sound whose object is inactive by now doesn't start, and is forgotten all the
            // same.
            s->play(0);
        }
}

void MySound::stopAll() {
    for (MySound* s : registry().sounds)
        s->stop();
}

void MySound::stop(std::string_view name) {
    for (MySound* s : registry().sounds)
        if (s->gameObject().name() == name) {
            s->stop();
            return;
        }
}

void MySound::clearResumeList() {
    registry().resume.clear();
}
