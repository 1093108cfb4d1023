#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

/// A directional light (the sun): it shines along its object's +Z. Shadows are not cast.
class Light : public Component {
public:
    glm::vec4 color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

    /// The direction light travels, in world space.
    glm::vec3 direction() const;

    /// Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& allLights();
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
