#pragma once

#include "engine/objects/Component.h"

/// Animates the uniform scale of its element between ScaleMin and ScaleMax. PinPong follows the
/// game clock; Once and Loop grow with the unscaled frame time (so they run while paused); the
/// start delay is game time.
class UIAnimationScale : public engine::Component {
public:
    enum class AnimationStyle : int { Once = 0, Loop = 1, PinPong = 3 };

    float ScaleMin = 1;
    float ScaleMax = 1.2f;
    float ScaleSpeed = 1;
    float Delay = 0;
    AnimationStyle Style = AnimationStyle::PinPong;

    float curValue = 1;
    bool IsCompleted = false;
    double NextDelay = 0;

    /// Back to ScaleMin with a new delay; applies it when updateScale is set.
    void Reset(bool updateScale);
    /// Applies curValue to the element.
    virtual void UpdateScale();

    void Awake() override { Reset(false); }
    void OnEnable() override { Reset(false); }
    void Update() override;

    /// Rises from 0 to length and falls back to 0 every 2 × length of t.
    static float PingPong(float t, float length);
};
