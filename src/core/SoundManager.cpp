/*
 * Keeps one manager registered in a static reference and routes playback to two audio sources, one
 * for effects and one for music. Awake must run before anything plays, since it finds both sources
 * among the direct children by name; where a source is absent, the calls that use it do nothing.
 * Menu and search music share PlayMusic, which replaces the clip on the music source.
 */
#include "core/SoundManager.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace {

engine::Ref<SoundManager>& kept() {
    static engine::Ref<SoundManager> ref;
    return ref;
}

engine::AudioSource* sourceUnder(engine::GameObject& root, std::string_view name) {
    // The first child with the name settles the search, even when it carries no audio source.
    for (engine::Transform* c : root.transform().children())
        if (c->gameObject().name() == name) return c->gameObject().getComponent<engine::AudioSource>();
    return nullptr;
}

} // namespace

SoundManager* SoundManager::instance() {
    return kept().get();
}

void SoundManager::Awake() {
    // A second manager leaves before touching the reference, so the first stays registered.
    if (kept() && kept().get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    kept() = this;
    m_soundSource = sourceUnder(gameObject(), "soundSource");
    m_musicSource = sourceUnder(gameObject(), "musicSource");
    // Only an object without a parent asks to be kept through scene loads.
    if (!gameObject().transform().parent()) engine().dontDestroyOnLoad(&gameObject());
    if (engine::AudioSource* m = m_musicSource.get()) m->setIgnoreListenerVolume(true);
    AdjustListener();
}

void SoundManager::SoundEnabled(bool) {
    AdjustListener();
}

void SoundManager::MusicEnabled(bool value) {
    engine::AudioSource* m = m_musicSource.get();
    if (!m) return;
    if (value)
        m->play();
    else
        m->stop();
}

void SoundManager::AdjustListener() {
    if (engine::Audio* a = engine().system<engine::Audio>()) a->setListenerVolume(1);
}

void SoundManager::PlaySound(const Clip& clip, float volume) {
    if (!clip) return;
    if (engine::AudioSource* s = m_soundSource.get()) s->playOneShot(clip, volume);
}

void SoundManager::PlayRandomSound(const std::vector<Clip>& clips, float volume) {
    if (clips.empty()) return;
    // The index needs a range that leaves out its upper end: three clips give 0, 1 or 2.
    PlaySound(clips[std::size_t(engine().random().range(0, int(clips.size())))], volume);
}

bool SoundManager::IsPlayingSound() const {
    engine::AudioSource* s = m_soundSource.get();
    return s && s->isPlaying();
}

SoundManager::Clip SoundManager::GetRandomBattleClip() {
    if (battleClips.empty()) return nullptr;
    return battleClips[std::size_t(engine().random().range(0, int(battleClips.size())))];
}

void SoundManager::PlayMainMenuMusic() {
    PlayMusic(mainMenuClip, volumeMainMenuMusic, false, true);
}
void SoundManager::PlayBattleSearchMusic() {
    PlayMusic(battleSearchClip, volumeMainMenuMusic, false, true);
}

void SoundManager::PlayMusic(const Clip& clip, float volume, bool randomStart, bool loop) {
    engine::AudioSource* m = m_musicSource.get();
    // With no clip the method returns before any change, so the current music goes on.
    if (!m || !clip) return;
    m->setVolume(volume);
    m->setClip(clip);
    m->setLoop(loop);
    // The start time is a position inside the new clip, so the clip is set before it.
    m->setTime(randomStart ? engine().random().range(0.0f, clip->length()) : 0.0f);
    m->play();
}

void SoundManager::SetVolumeMusic(float volume) {
    if (engine::AudioSource* m = m_musicSource.get()) m->setVolume(volume);
}
void SoundManager::StopMusic() {
    if (engine::AudioSource* m = m_musicSource.get()) m->stop();
}
void SoundManager::PauseMusic() {
    if (engine::AudioSource* m = m_musicSource.get()) m->pause();
}
void SoundManager::UnPauseMusic() {
    if (engine::AudioSource* m = m_musicSource.get()) m->unPause();
}
