/*
 * Plays music tracks and keeps a process-wide registry of them by object name, through which the
 * static calls set volume, stop and pause. Awake enters a track and OnDestroy removes it, while a
 * scene unload empties both lists. Pausing notes which tracks were playing, and resuming uses up
 * that list. A registered reference may have lost its object, so it is checked before use.
 */
#include "core/MyMusic.h"

#include "core/MyGameManager.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>

namespace {

struct Registry {
    float volume = 0.5f;
    std::vector<std::pair<std::string, engine::Ref<MyMusic>>> musics;
    std::vector<engine::Ref<MyMusic>> resume;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Leaves volume alone, so the global volume survives a scene change.
void clearRegistries() {
    registry().musics.clear();
    registry().resume.clear();
}

} // namespace

float MyMusic::volume() {
    return registry().volume;
}

// Reaches registered tracks only. With value 0.8, a track whose localVolume is 0.5 plays at 0.4.
void MyMusic::volume(float value) {
    registry().volume = value;
    for (auto& [name, ref] : registry().musics)
        if (MyMusic* m = ref.get())
            if (engine::AudioSource* src = m->audioSource()) src->setVolume(m->localVolume * value);
}

MyMusic* MyMusic::find(std::string_view name) {
    for (auto& [n, ref] : registry().musics)
        if (n == name) return ref.get();
    return nullptr;
}

std::size_t MyMusic::registeredCount() {
    return registry().musics.size();
}

MyMusic* MyMusic::instance() {
    engine::Engine* e = engine::Engine::current();
    MyMusic* found = e ? e->findObjectOfType<MyMusic>() : nullptr;
    // Without a track in the scene, whatever the lists still hold is stale.
    if (!found) clearRegistries();
    return found;
}

engine::AudioSource* MyMusic::audioSource() {
    // Looked up again while the reference is empty, so a source that is added later or replaced is
    // found.
    if (!m_source) m_source = gameObject().getComponent<engine::AudioSource>();
    return m_source.get();
}

std::shared_ptr<engine::AudioClip> MyMusic::clip() {
    engine::AudioSource* src = audioSource();
    return src ? src->clip() : nullptr;
}

void MyMusic::Awake() {
    if (engine::AudioSource* src = audioSource()) src->setSpatial(false);
    m_unloadListener = engine().scenes().addSceneUnloaded([](engine::Scene&) { clearRegistries(); });
    volume(MyGameManager::musicVolume());
    // This track is not registered yet, so the call above did not reach it.
    if (engine::AudioSource* src = audioSource()) src->setVolume(localVolume * volume());
    auto& list = registry().musics;
    const std::string& name = gameObject().name();
    // A name counts as taken only while its track still exists.
    const bool taken =
        std::any_of(list.begin(), list.end(), [&](auto& e) { return e.first == name && e.second; });
    if (!taken) {
        // A dead entry must go first: find() stops at the first match and would return null for
        // this name.
        std::erase_if(list, [&](auto& e) { return e.first == name; });
        list.emplace_back(name, this);
    }
}

void MyMusic::OnDestroy() {
    // Still -1 when Awake has not run, so there is nothing to remove.
    if (m_unloadListener >= 0) engine().scenes().removeListener(m_unloadListener);
    // Also sweeps out entries whose object is already gone.
    std::erase_if(registry().musics, [this](auto& e) { return e.second.get() == this || !e.second; });
}

void MyMusic::play() {
    if (engine::AudioSource* src = audioSource()) src->play();
}

void MyMusic::stop() {
    if (engine::AudioSource* src = audioSource()) src->stop();
}

void MyMusic::stop(std::string_view name) {
    if (MyMusic* m = find(name)) m->stop();
}

void MyMusic::stopAll() {
    for (auto& [n, ref] : registry().musics)
        if (MyMusic* m = ref.get()) m->stop();
}

void MyMusic::pauseAll() {
    for (auto& [n, ref] : registry().musics)
        if (MyMusic* m = ref.get())
            if (engine::AudioSource* src = m->audioSource(); src && src->isPlaying()) {
                src->pause();
                // Only tracks that were playing are noted, so resumeAll does not start ones that
                // were already silent.
                registry().resume.emplace_back(m);
            }
}

void MyMusic::resumeAll() {
    // Taken out before the loop, so the list can change during play() without harm, and a second
    // resumeAll starts nothing.
    auto paused = std::move(registry().resume);
    // A moved-from vector has no guaranteed content; this makes it empty.
    registry().resume.clear();
    for (auto& ref : paused)
        if (MyMusic* m = ref.get()) m->play();
}

// After this, resumeAll starts nothing until pauseAll has noted tracks again.
void MyMusic::clearResumeList() {
    registry().resume.clear();
}
