/*
 * Passes a component's requests on to its object and to that object's engine. Routines and delayed
 * calls are started with this component as their owner, and the stop-all and cancel-all calls name
 * the same owner. The engine is reached through the object pointer, which is null until
 * GameObject::attach sets it, so a component's constructor must not use these methods.
 */
#include "engine/objects/Component.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform(); }
Engine& Component::engine() const { return m_gameObject->engine(); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // Stored before the refresh, so the engine reads the new value. A destroyed component just
    // keeps the flag.
    m_enabled = enabled;
    if (alive())
        engine().refresh(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!alive() || !m_gameObject->activeInHierarchy()) {
        Log::error("Coroutine couldn't be started because the game object '{}' is inactive",
                   m_gameObject ? m_gameObject->name() : std::string("?"));
        return {};
    }
    return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { engine().routines().stop(handle); }
void Component::stopAllRoutines() { engine().routines().stopAll(this); }

InvokeHandle Component::invoke(std::function<void()> fn, float delaySeconds) {
    // Rate 0 with false asks for a single call.
    return engine().routines().invoke(this, std::move(fn), delaySeconds, 0, false);
}

InvokeHandle Component::invokeRepeating(std::function<void()> fn, float delaySeconds, float rateSeconds) {
    return engine().routines().invoke(this, std::move(fn), delaySeconds, rateSeconds, true);
}

InvokeHandle Component::invokeAfterFrames(std::function<void()> fn, int frames) {
    return engine().routines().invokeAfterFrames(this, std::move(fn), frames);
}

void Component::cancelInvoke(InvokeHandle handle) { engine().routines().cancel(handle); }
void Component::cancelAllInvokes() { engine().routines().cancelAll(this); }
bool Component::isInvoking(InvokeHandle handle) const { return engine().routines().pending(handle); }

} // namespace engine
