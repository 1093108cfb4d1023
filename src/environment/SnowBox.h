#pragma once

#include "engine/objects/Component.h"

/// Keeps a snow volume (its particles are its children) a fixed height above the main camera.
class SnowBox : public engine::Component {
public:
    float height = 10;
    void LateUpdate() override;
};
