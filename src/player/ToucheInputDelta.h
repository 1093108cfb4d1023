#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {
struct Touch;
}

/// Follows one finger's drag for the camera's look input. The pointer panel starts and ends the
/// drag; the camera asks for the delta once a frame. Deltas are scaled by the sensitivity over
/// the canvas width, vertical ones also by the screen's aspect.
class ToucheInputDelta {
public:
    static constexpr glm::vec2 Zero{0, 0};

    bool isTouch = false;
    int touchId = -1;
    float mouseSensity = 0;
    float divs = 1;
    glm::vec2 lastPosition{0};

    void Init(float sensitivity, glm::vec2 screenSize, float canvasWidth);
    /// Takes the first finger that has just gone down; with none the drag is tracked without one
    /// and every delta is zero until TouchEnd.
    void TouchStart(const std::vector<engine::Touch>& touches);
    void TouchEnd();
    glm::vec2 GetTouchDelta(const std::vector<engine::Touch>& touches);
    glm::vec2 GetDelta(glm::vec2 position);
};
