#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

/// Makes a held torch flicker: every physics step its light follows a 3-second curve of
/// intensity, and its flame is kept burning. The light is the torch's glow, whose brightness the
/// curve sets.
class Torch : public engine::Component {
public:
    /// One key of the intensity curve; between keys the intensity runs straight.
    struct Key {
        float time, value;
    };
    static constexpr float kCycle = 3;

    engine::Ref<engine::MeshRenderer> point;
    engine::Ref<engine::GameObject> ps; ///< the flame: the third child of the light's parent
    std::vector<Key> ac;                ///< keys in time order, within one cycle
    glm::vec4 glowColour{1, 0.6f, 0.2f, 1};
    float timer = 0;

    /// The curve at a time: the first key's value before it, the last one's after it.
    static float Evaluate(const std::vector<Key>& curve, float time);
    /// The intensity the light shows now.
    float intensity() const { return Evaluate(ac, timer); }

    void Start() override;
    void FixedUpdate() override;
};
