#pragma once

#include "engine/input/VirtualAxis.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Input;

/// The state of an on-screen stick, without its pictures: the widget that draws it feeds it the
/// finger's screen positions, and it writes its two virtual axes ("Horizontal" and "Vertical"
/// unless told otherwise). The knob follows the finger up to `range` pixels from the centre.
class VirtualJoystick {
public:
    VirtualJoystick(Input& input, float range, const std::string& horizontalAxis = "Horizontal",
                    const std::string& verticalAxis = "Vertical");
    ~VirtualJoystick();
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    /// The stick's centre (where its base is drawn).
    void setCenter(glm::vec2 screen) { m_center = screen; }
    glm::vec2 center() const { return m_center; }
    float range() const { return m_range; }
    bool useX = true;
    bool useY = true;

    void pointerDown(glm::vec2 screen);
    void drag(glm::vec2 screen);
    /// Lets go: the knob returns to the centre and both axes to 0.
    void release();

    bool held() const { return m_held; }
    /// Where the knob sits, relative to the centre, in pixels.
    glm::vec2 knobOffset() const { return m_offset; }
    glm::vec2 value() const { return m_offset / m_range; }

private:
    void apply();

    Input& m_input;
    std::shared_ptr<VirtualAxis> m_horizontal;
    std::shared_ptr<VirtualAxis> m_vertical;
    float m_range;
    glm::vec2 m_center{0};
    glm::vec2 m_offset{0};
    bool m_held = false;
};

} // namespace engine
