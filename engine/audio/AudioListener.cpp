/*
 * Keeps the enabled listeners in the order they were enabled; current() gives the oldest, so
 * disabling it hands over to the next one.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& live() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
} // namespace

AudioListener* AudioListener::current() {
    return live().empty() ? nullptr : live().front();
}
void AudioListener::OnEnable() {
    live().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(live(), this);
}

} // namespace engine
