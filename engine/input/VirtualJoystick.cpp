/*
 * Turns pointer positions into a clamped knob offset and writes it, divided by the range, to two
 * shared virtual axes. A press, drag or release each ends in apply(), which keeps the axes in step
 * with the knob.
 */
#include "engine/input/VirtualJoystick.h"

#include "engine/input/Input.h"

namespace engine {

VirtualJoystick::VirtualJoystick(Input& input, float range, const std::string& horizontalAxis,
                                 const std::string& verticalAxis)
    : m_input(input), m_horizontal(input.registerVirtualAxis(horizontalAxis)),
      m_vertical(input.registerVirtualAxis(verticalAxis)), m_range(range > 0 ? range : 1) {}

// The axes are zeroed before their names are dropped, so another holder of them is not left with a
// tilt.
VirtualJoystick::~VirtualJoystick() {
    release();
    m_input.unregisterVirtualAxis(m_horizontal->name());
    m_input.unregisterVirtualAxis(m_vertical->name());
}

void VirtualJoystick::pointerDown(glm::vec2 screen) {
    m_held = true;
    drag(screen);
}

void VirtualJoystick::drag(glm::vec2 screen) {
    if (!m_held) return;
    glm::vec2 d = screen - m_center;
    if (!useX) d.x = 0;
    if (!useY) d.y = 0;
    float len = glm::length(d);
    // With range 50, (60, 80) has length 100 and shrinks to (30, 40).
    m_offset = len > m_range ? d * (m_range / len) : d;
    apply();
}

void VirtualJoystick::release() {
    m_held = false;
    m_offset = glm::vec2(0);
    apply();
}

void VirtualJoystick::apply() {
    glm::vec2 v = value();
    m_horizontal->update(v.x);
    m_vertical->update(v.y);
}

} // namespace engine
