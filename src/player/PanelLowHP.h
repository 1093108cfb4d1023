#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

namespace engine {
class UiImage;
}

/// A full-screen overlay that pulses once the player's health is down to 40 % or less,
/// stronger the lower it goes: it fades out and in once every two seconds.
class PanelLowHP : public engine::Component {
public:
    static constexpr float TIME = 1; ///< one half of a pulse
    static constexpr glm::vec4 HIDE_COLOR{1, 1, 1, 0};
    static constexpr glm::vec4 SHOW_COLOR{1, 1, 1, 1};
    /// Below this strength (health above 40 %) the overlay is not shown.
    static constexpr float kLeast = 0.6f;

    engine::Ref<engine::UiImage> img;
    float range = 0; ///< the strength, 0 to 1
    float time = 0;
    bool show = true;

    /// The strength for a health fraction: 1 - fraction, or 0 above 40 % health.
    static float Strength(float hp, float maxHp);
    void Update() override;
};
