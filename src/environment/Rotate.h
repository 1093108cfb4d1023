#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

/// Spins its object about the vertical at 100 degrees a second.
class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;
    glm::vec3 angle{0};

    void Start() override;
    void Update() override;
};
