#pragma once

#include "engine/objects/Component.h"

#include <glm/vec3.hpp>

/// Turns its element about an axis with the scaled frame time (it stands still while paused);
/// with a delay, it turns one frame's amount once per delay.
class UIAnimationRotate : public engine::Component {
public:
    float Speed = 10;
    glm::vec3 Axis{0, 0, -1};
    float Delay = 0;
    double NextDelay = 0;

    void Awake() override;
    void Update() override;
};
