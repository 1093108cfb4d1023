#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box by centre and half size.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    /// The box around this one after the transform (its eight corners).
    Bounds transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
        glm::vec3 e{0};
        for (int i = 0; i < 3; ++i)
            e += glm::abs(glm::vec3(m[i]) * extents[i]);
        return {c, e};
    }
};

} // namespace engine
