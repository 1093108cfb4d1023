#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <utility>

/// An interval timer that a component polls from its per-frame step. Each poll adds the frame's
/// time step and calls back once the interval is reached, restarting from 0 (the overshoot is
/// dropped). It allocates nothing after it is made.
class TimedUpdate {
public:
    enum class UpdateMode : int {
        USING_TIMER_LIMIT = 0,         ///< interval in scaled game time
        REALTIME = 1,                  ///< no interval: every poll calls back
        USING_TIMER_LIMIT_UNSCALE = 2, ///< interval in unscaled real time, runs while paused
    };

    TimedUpdate(float updateDelayInSeconds, std::function<void()> callback)
        : updateDelayInSeconds(updateDelayInSeconds), callback(std::move(callback)) {}
    TimedUpdate(float updateDelayInSeconds, std::function<void(TimedUpdate&)> callbackWithSelfReference)
        : updateDelayInSeconds(updateDelayInSeconds),
          callbackWithSelfReference(std::move(callbackWithSelfReference)) {}

    /// Polls with the running engine's time steps.
    void Update();
    /// Polls with the given scaled and unscaled time steps.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Makes the timer in the owner's field on the first call; polls it unless startDelayed.
    template <class F>
    requires std::invocable<F&>
    static TimedUpdate& CreateAndUpdate(std::optional<TimedUpdate>& newUpdater, float delayInSeconds,
                                        F&& callback, bool startDelayed) {
        if (!newUpdater) newUpdater.emplace(delayInSeconds, std::function<void()>(std::forward<F>(callback)));
        if (!startDelayed) newUpdater->Update();
        return *newUpdater;
    }
    /// The same with a call-back that is handed the timer; always polls.
    template <class F>
    requires std::invocable<F&, TimedUpdate&>
    static TimedUpdate& CreateAndUpdate(std::optional<TimedUpdate>& newUpdater, float delayInSeconds,
                                        F&& callback) {
        if (!newUpdater)
            newUpdater.emplace(delayInSeconds, std::function<void(TimedUpdate&)>(std::forward<F>(callback)));
        newUpdater->Update();
        return *newUpdater;
    }

    /// Sets the timer to the interval and polls, so an interval timer calls back at once.
    void ResetTimerAndUpdate();
    void SetUpdateMode(UpdateMode newUpdateMode) { updateMode = newUpdateMode; }
    void DelayBy(float delayInSeconds) { timer -= delayInSeconds; }
    void SpeedupBy(float speedupInSeconds) { timer += speedupInSeconds; }
    /// Ends the timer for good.
    void Stop() { stopped = true; }

    float timer = 0;
    float updateDelayInSeconds;
    bool stopped = false;
    UpdateMode updateMode = UpdateMode::USING_TIMER_LIMIT;

private:
    std::function<void()> callback;
    std::function<void(TimedUpdate&)> callbackWithSelfReference;
};
