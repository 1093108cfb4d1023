#pragma once

#include "engine/objects/Component.h"

#include <functional>

/// Island-scene component that smooths the frame rate and applies draw distances: it stores
/// the distance, sets the shadow distance, has the world recompute its streaming radii, and
/// switches the scene fog off when the fog setting is off.
class AverageFPS : public engine::Component {
public:
    static constexpr float CHECK_FPS_DELAY = 1.0f;
    static constexpr int TARGET_FPS = 15;
    static constexpr int STEP_CAMERA = 5;

    /// The world streaming loader's recompute of its radii from the stored distance; may be
    /// absent.
    std::function<void()> WorldLoader;
    float deltaTime = 0;     ///< smoothed frame time, seconds
    float averageValue = 15; ///< smoothed frames per second
    float RangeFog = 0;      ///< a fog range the rain effect eases; nothing here reads it
    int cameraDistance = 0;  ///< the draw distance last read or applied

    void Start() override;
    void Update() override;

    /// The automatic draw-distance step (when the setting is on), then the fog switch-off.
    void ChechFPSRepeating();
    /// One automatic step: five units per frame per second above or below the target.
    void UpdateCameraDistance();
    /// Applies a draw distance: clamp, store, shadow distance, world streaming radii.
    void SetCameraDistance(int distance);
    /// Switches the scene fog off when the fog setting is off; never switches it on.
    void UpdateFog();
    /// One frame of the frame-rate measurement with this frame's time step.
    void Measure(float step);
};
