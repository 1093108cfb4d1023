#pragma once

#include "core/Singleton.h"
#include "core/TimedUpdate.h"
#include "engine/objects/Object.h"

#include <deque>
#include <optional>

/// Shows popups one at a time in the order they were handed in, never while the game is paused.
/// A popup closes itself by deactivating its object; the queue never hides one.
class MessageQueue : public Singleton<MessageQueue> {
public:
    std::deque<engine::Ref<engine::GameObject>> queue;
    engine::Ref<engine::GameObject> current;
    std::optional<TimedUpdate> update;

    /// Seconds of game time between queue steps.
    static constexpr float kStepSeconds = 0.5f;

    /// Shows the popup now when none is current, else queues it.
    void AddMessage(engine::GameObject* popup);
    bool IsShowing() const { return bool(current); }

    void Update() override;

private:
    void Step();
};
