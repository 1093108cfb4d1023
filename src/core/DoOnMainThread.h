#pragma once

#include "engine/objects/Component.h"

#include <functional>

/// The one locked queue through which other threads hand work to the main thread. The scene
/// object that carries it drains the queue every 0.1 s of real time (so also while the game is
/// paused) and forwards the application's focus and quit hooks.
class DoOnMainThread : public engine::Component {
public:
    using Action = std::function<void()>;

    /// Queues an action from any thread. A null action is reported and queued all the same.
    static void AddAction(Action action);
    /// Empties the queue from any thread.
    static void Clear();
    /// Actions waiting for the next drain (for tests and diagnostics).
    static std::size_t pendingCount();

    /// The application object's quit step, run when the application quits.
    static void SetQuitStep(std::function<void()> step);
    /// The application object's focus step, run with each focus change.
    static void SetFocusStep(std::function<void(bool hasFocus)> step);

    static constexpr float kDrainPeriodSeconds = 0.1f;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    /// Runs every action queued so far, and those they queue, in order; outside the lock, so a
    /// worker can queue while the main thread runs and an action may wait on a worker.
    static void drain();
    engine::Routine drainRoutine();
};
