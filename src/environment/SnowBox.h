#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <limits>

namespace engine {
class ParticleSystem;
}

/// Keeps a snow volume (its particles are its children) a fixed height above the main camera.
/// Snow falls only while the camera is at or above the snow line: on an island's high ground.
class SnowBox : public engine::Component {
public:
    float height = 10;
    float snowLine = -std::numeric_limits<float>::infinity();
    engine::Ref<engine::ParticleSystem> ps;
    void LateUpdate() override;
};
