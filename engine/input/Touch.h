#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger as one frame sees it. The mouse's left button is finger kMouseFingerId when no real
/// finger is down.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};      ///< screen pixels from the bottom left
    glm::vec2 deltaPosition{0}; ///< since the last frame
    TouchPhase phase = TouchPhase::Began;
};

constexpr int kMouseFingerId = 0;

} // namespace engine
