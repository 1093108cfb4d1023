#pragma once

#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <type_traits>

namespace engine {

class Engine;
class GameObject;
class Transform;

/// Behaviour attached to an object. The engine calls the hooks below in this order: Awake once
/// when the object is first active, OnEnable each time the component becomes active and enabled,
/// Start once before its first Update, then FixedUpdate / Update / LateUpdate every step while
/// active and enabled, OnDisable when it stops being so, OnDestroy once when it is destroyed.
/// The hooks carry the names game components implement.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return m_live; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// Called after the object's layer changes, for parts that index objects by layer.
    virtual void OnLayerChanged() {}

    /// Runs the routine's first step now; later steps resume as it awaits. Refused (with an
    /// error line) while the object is inactive. Routines end when the object is deactivated or
    /// destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    /// Calls fn after delay seconds of scaled time.
    InvokeHandle invoke(std::function<void()> fn, float delaySeconds);
    /// Calls fn after delay, then every rate seconds of scaled time.
    InvokeHandle invokeRepeating(std::function<void()> fn, float delaySeconds, float rateSeconds);
    /// Calls fn at the start of the routine pass that many frames from now.
    InvokeHandle invokeAfterFrames(std::function<void()> fn, int frames);
    void cancelInvoke(InvokeHandle handle);
    void cancelAllInvokes();
    bool isInvoking(InvokeHandle handle) const;

    /// Which per-step hooks a component class overrides; only those are called each step.
    enum StepHooks : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T> static constexpr unsigned stepHooksOf() {
        return (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0u : kFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0u : kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0u : kLateUpdate);
    }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
    unsigned m_stepHooks = kFixedUpdate | kUpdate | kLateUpdate;
    std::size_t m_index = 0; // slot in the engine's update list
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
    bool m_started = false;
    bool m_startQueued = false;
};

} // namespace engine
