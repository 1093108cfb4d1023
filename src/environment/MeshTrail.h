#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

/// One point of a trail, laid where the object was.
struct MeshTrailSection {
    glm::vec3 point{0};
    glm::vec3 upDir{0, 1, 0};
    float time = 0; ///< game time when laid
};

/// A ribbon behind a moving object: a section is laid whenever the object has moved minDistance
/// from the newest one, each lives `time` seconds, and the ribbon of height `height` fades from
/// startColor at the object to endColor at its tail. The mesh is rebuilt each frame into buffers
/// kept from frame to frame, so a steady trail allocates nothing.
class MeshTrail : public engine::Component {
public:
    float height = 2;
    float time = 2;
    bool alwaysUp = false;
    float minDistance = 0.1f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    /// Newest first.
    std::vector<MeshTrailSection> sections;
    std::shared_ptr<engine::Mesh> mesh;
    bool isInit = false;

    void Start() override;
    void LateUpdate() override;
    /// A trail switched off (a pooled object put away) starts afresh when it comes back.
    void OnDisable() override;
    /// The trail's mesh goes with it.
    void OnDestroy() override;

private:
    void init();
    void rebuild();

    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec2> m_uv;
    std::vector<glm::vec4> m_colors;
    std::vector<std::uint32_t> m_indices;
};
