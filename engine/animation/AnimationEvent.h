#pragma once

#include <string>

namespace engine {

struct AnimationEventData;

/// An event a playing state reached, as its receivers see it.
struct AnimationEvent {
    const AnimationEventData* data = nullptr;
    int layer = 0;
    const std::string& functionName() const;
    float floatParameter() const;
    int intParameter() const;
    const std::string& stringParameter() const;
};

/// Implemented by components on an animated object that want its animator's events and its
/// root-motion notice. Only active and enabled components are called.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& /*event*/) {}
    /// After each update that computed root motion (see Animator::deltaPosition).
    virtual void OnAnimatorMove() {}
};

} // namespace engine
