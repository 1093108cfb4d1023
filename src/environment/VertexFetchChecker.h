#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Renderer;
class Texture;
} // namespace engine

/// Whether the device reads textures in vertex programs, tested once when the checker wakes: a
/// probe shader reads the height map in its vertex program and passes what it read on as the
/// colour of a tiny picture, which is read back. The terrain draws by vertex fetching only when
/// this passes.
class VertexFetchChecker : public engine::Component {
public:
    /// The picture the probe reads; a 2 x 2 one of testColor is made when none is set.
    std::shared_ptr<const engine::Texture> heightMap;
    /// What the probe drew at its first pixel.
    glm::vec4 pixelColor{0, 0, 0, 1};
    glm::vec4 testColor{1, 0, 0, 1};
    bool vertexFetchAllowed = false;
    /// Read-back colours are 8-bit and a driver may round: channels within a few steps match.
    static constexpr float kTolerance = 1e-3f;

    /// The probe's result on this renderer: the colour it drew, or none when it drew nothing.
    static bool Probe(engine::Renderer& renderer, std::shared_ptr<const engine::Texture> heightMap,
                      glm::vec4& drawn);
    /// Sum of squared channel differences below kTolerance.
    static bool Matches(const glm::vec4& a, const glm::vec4& b);

    void Awake() override;
};
