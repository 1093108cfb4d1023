#pragma once

namespace engine {

class Collider;

/// Implemented by components that want to hear about trigger contacts of the colliders on their
/// own object. Both sides of a pair are told: the trigger's object hears the other collider, the
/// other collider's object hears the trigger. Only active and enabled components are called.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

} // namespace engine
