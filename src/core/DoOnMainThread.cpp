/*
 * Carries work from other threads to the main thread through one locked queue. AddAction appends
 * under the lock, and a routine started in Awake calls drain, which takes the waiting actions out
 * and runs them with the lock released. The queue and the two application steps are process-wide,
 * so they can be filled before the scene object exists.
 */
#include "core/DoOnMainThread.h"

#include "core/MyDebug.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <deque>
#include <exception>
#include <mutex>

namespace {

struct Queue {
    std::mutex lock;
    std::deque<DoOnMainThread::Action> actions;
};

// Made when the class is first touched, so workers can queue before any drain object exists.
Queue& executeOnMainThread() {
    static Queue* queue = new Queue(); // outlives every thread that may still queue at exit
    return *queue;
}

std::function<void()>& quitStep() {
    static std::function<void()> step;
    return step;
}

std::function<void(bool)>& focusStep() {
    static std::function<void(bool)> step;
    return step;
}

} // namespace

void DoOnMainThread::AddAction(Action action) {
    if (!action) engine::Log::error("AddAction == null");
    Queue& q = executeOnMainThread();
    std::lock_guard guard(q.lock);
    q.actions.push_back(std::move(action));
}

void DoOnMainThread::Clear() {
    Queue& q = executeOnMainThread();
    std::lock_guard guard(q.lock);
    q.actions.clear();
}

std::size_t DoOnMainThread::pendingCount() {
    Queue& q = executeOnMainThread();
    std::lock_guard guard(q.lock);
    return q.actions.size();
}

// The step is stored without a lock, unlike the queue, so set it on the thread that runs the
// hooks.
void DoOnMainThread::SetQuitStep(std::function<void()> step) {
    quitStep() = std::move(step);
}

void DoOnMainThread::SetFocusStep(std::function<void(bool)> step) {
    focusStep() = std::move(step);
}

void DoOnMainThread::drain() {
    Queue& q = executeOnMainThread();
    std::deque<Action> batch;
    // Repeats until the queue is found empty, so an action that always queues another keeps this
    // call from returning.
    for (;;) {
        {
            std::lock_guard guard(q.lock);
            if (q.actions.empty()) return;
            // The batch is empty here, so the swap takes all waiting actions in order and leaves
            // an empty queue. Clear can no longer reach them.
            batch.swap(q.actions);
        }
        while (!batch.empty()) {
            Action action = std::move(batch.front());
            batch.pop_front();
            if (!action) {
                MyDebug::Log("DoOnMainThread action == null");
                continue;
            }
            // One failing action must not lose the rest of the batch or end the drain routine.
            try {
                action();
            } catch (const std::exception& e) {
                engine::Log::error("DoOnMainThread action failed: {}", e.what());
            } catch (...) {
                engine::Log::error("DoOnMainThread action failed");
            }
        }
    }
}

void DoOnMainThread::Awake() {
    // The surplus object returns before starting a routine, so it never drains the queue.
    if (engine().findObjectsOfType<DoOnMainThread>(true).size() > 1) {
        engine().destroy(&gameObject());
        return;
    }
    engine().dontDestroyOnLoad(&gameObject());
    startRoutine(drainRoutine());
}

engine::Routine DoOnMainThread::drainRoutine() {
    for (;;) {
        drain();
        co_await engine::waitRealSeconds(kDrainPeriodSeconds);
    }
}

void DoOnMainThread::OnApplicationFocus(bool hasFocus) {
    if (focusStep()) focusStep()(hasFocus);
}

void DoOnMainThread::OnApplicationQuit() {
    if (quitStep()) quitStep()();
}
