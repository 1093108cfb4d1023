/*
 * Shows one popup at a time: AddMessage shows or queues it, and a timed Step moves on once the
 * current one is inactive.
 */
#include "core/MessageQueue.h"

#include "core/QueueComeReceiver.h"

void MessageQueue::AddMessage(engine::GameObject* popup) {
    if (!popup) return;
    if (!current) {
        current = popup;
        popup->setActive(true);
    } else {
        queue.emplace_back(popup);
    }
}

void MessageQueue::Update() {
    TimedUpdate::CreateAndUpdate(
        update, kStepSeconds, [this] { Step(); }, false);
}

void MessageQueue::Step() {
    engine::GameObject* shown = current.get();
    // A time scale of zero means paused, so the queue waits.
    if (!shown || shown->activeSelf() || engine().time().timeScale() == 0) return;
    // The current popup was closed: bring up the next one that still exists.
    while (!queue.empty()) {
        engine::GameObject* next = queue.front().get();
        queue.pop_front();
        // Popups destroyed while waiting are dropped.
        if (!next) continue;
        current = next;
        next->setActive(true);
        for (const auto& c : next->components())
            if (auto* r = dynamic_cast<QueueComeReceiver*>(c.get()); r && c->alive()) r->OnQueueCome();
        return;
    }
    // Nothing is left to show, so the next AddMessage shows its popup at once.
    current.reset();
}
