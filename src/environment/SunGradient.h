#pragma once

#include <glm/glm.hpp>

#include <array>

/// The sun's colour over the day: eight colour keys at fractions of the day, blended linearly,
/// holding the end colours before the first key and after the last.
struct SunGradient {
    struct Key {
        float time; ///< fraction of the day, 0..1
        glm::vec4 color;
    };
    std::array<Key, 8> keys{};

    glm::vec4 Evaluate(float t) const {
        if (t <= keys.front().time) return keys.front().color;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (t <= b.time) {
                const float span = b.time - a.time;
                const float f = span > 0 ? (t - a.time) / span : 1.f;
                return a.color + (b.color - a.color) * f;
            }
        }
        return keys.back().color;
    }
};
