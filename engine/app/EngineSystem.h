#pragma once

namespace engine {

class Engine;

/// A backend that takes part in the frame (input, physics, UI, rendering, audio). Each hook runs
/// at its place in the frame; a headless run simply installs fewer or null systems.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}  ///< before anything else: input, window events
    virtual void fixedStep(Engine&) {}   ///< after the components' FixedUpdate: physics, triggers
    virtual void lateFrame(Engine&) {}   ///< after LateUpdate: UI layout and events
    virtual void render(Engine&) {}      ///< last: drawing, or recording what would be drawn
};

} // namespace engine
