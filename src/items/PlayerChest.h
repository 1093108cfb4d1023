#pragma once

#include "engine/objects/Component.h"

struct EventLootClose;

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

/// A built chest in the world: the action button opens it (animation, sound, a one-second turn
/// toward it), a second later the chest screen opens on its contents, and closing a loot screen
/// shuts it again.
class PlayerChest : public engine::Component {
public:
    enum class State : int { closed = 0, opening = 1, open = 2, closing = 3 };

    int maxSize = 10; ///< capacity in stacks
    int uniqueId = 0; ///< the chest building's unique id, which keys its contents
    State state = State::closed;

    void Awake() override;
    void OnDestroy() override;

    /// Only a closed chest opens; a second press while it opens does nothing.
    void Open();
    void InvokeOpen();
    void Close(const EventLootClose& e);

    engine::Animator* anim();

private:
    engine::AudioSource* m_audioSource = nullptr;
    engine::Animator* m_anim = nullptr;
};
