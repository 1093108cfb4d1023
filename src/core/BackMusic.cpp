#include "core/BackMusic.h"

#include "core/MyMusic.h"
#include "engine/app/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

MyMusic* track(const BackMusic& group) {
    if (group.selectTrack < 0 || group.selectTrack >= int(group.clips.size())) return nullptr;
    return group.clips[std::size_t(group.selectTrack)].get();
}

// Fades the track's source to the volume; a fade already running on it is dropped first, so an
// earlier fade-out cannot stop a track that has started again.
void fade(MyMusic& music, float to, bool stopAtEnd) {
    engine::AudioSource* src = music.audioSource();
    if (!src) return;
    auto& tweens = engine::Tweens::of(music.engine());
    tweens.kill(&music);
    engine::Ref<engine::AudioSource> source(src);
    engine::Ref<MyMusic> owner(&music);
    auto t = tweens.value([source] { return source ? source->volume() : 0.0f; },
                          [source](const float& v) {
                              if (source) source->setVolume(v);
                          },
                          to, BackMusic::kFadeSeconds);
    t->setTarget(&music);
    if (stopAtEnd)
        t->onComplete([owner] {
            if (owner) owner->stop();
        });
}

} // namespace

void BackMusic::SetType(BackMusicType type) {
    if (type == musicType)
        Play();
    else
        Stop();
}

void BackMusic::Play() {
    if (isPlaying) return;
    // A group without tracks has nothing to start (the draw would fall outside the list).
    if (clips.empty()) return;
    isPlaying = true;
    engine::Engine* e = engine::Engine::current();
    selectTrack = e ? e->random().range(0, int(clips.size())) : 0;
    MyMusic* music = track(*this);
    if (!music) return;
    music->play();
    fade(*music, MyMusic::volume() * music->localVolume, false);
}

void BackMusic::Stop() {
    if (!isPlaying) return;
    isPlaying = false;
    if (MyMusic* music = track(*this)) fade(*music, 0, true);
}
