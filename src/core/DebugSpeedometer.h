#pragma once

#include "engine/debug/DebugOverlay.h"
#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <string>

/// Shows how fast the object it sits on moves: overall, vertically and horizontally, in units
/// per second of game time, smoothed.
class DebugSpeedometer : public engine::Component {
public:
    float smoothing = 0.99f;
    glm::vec3 lastPosU{0};
    float speed = 0, speedY = 0, speedXZ = 0;
    engine::DebugTextStyle style;
    glm::vec4 rect{0};

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The three speeds, one a line, with up to two decimals.
    std::string Text() const;
    /// "1.5", "2", "0.33": up to two decimals, no trailing zeros.
    static std::string Number(float value);

private:
    engine::DebugLabelHook m_hook;
};
