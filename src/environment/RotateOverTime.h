#pragma once

#include "engine/objects/Component.h"

enum class RotationTypeEnum { Normal = 0, PingPong = 1 };

/// Turns its object: Normal about its own axes by the given degrees a second; PingPong rocks it
/// about its z axis from 0 to -angleZ and back, speed times a second.
class RotateOverTime : public engine::Component {
public:
    float angleX = 0, angleY = 0, angleZ = 0;
    RotationTypeEnum rotationType = RotationTypeEnum::Normal;
    float speed = 1;
    bool useUnscaledTime = false;

    /// Runs from 0 up to length and back down, over 2 x length.
    static float PingPong(float t, float length);

    void Update() override;
};
