#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <array>
#include <vector>

/// The flames of a fire piece: out while the piece is a ghost, lit once it is placed, the glow
/// flickering along its curve with a one-second period. (The renderer has only the sun for a
/// light, so the glow is the flame's own size.)
class FireObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> fires; ///< the flames
    /// The flicker over one second, as evenly spaced keys joined by straight lines.
    std::array<float, 9> ac{0.8f, 1.0f, 0.85f, 0.95f, 0.7f, 1.0f, 0.9f, 0.75f, 0.8f};
    engine::Ref<engine::GameObject> point; ///< the glow, scaled by the flicker
    glm::vec3 pointScale{1};               ///< the glow's size at intensity 1
    int intensity = 2;
    float timer = 0;
    float level = 0; ///< the glow's last intensity
    bool isEnable = false;

    void Start() override;
    void FixedUpdate() override;
    void SetFireActive(bool value);
    void SetArrayActive(bool value);
    /// The curve at a time within the second.
    float Evaluate(float t) const;
};
