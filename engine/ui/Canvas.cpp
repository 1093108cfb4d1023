/*
 * Registers the canvas with UiSystem while it is enabled and works out its scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactorFor(glm::vec2 screen) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize || m_reference.x <= 0 || m_reference.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return m_constantScale > 0 ? m_constantScale : 1;
    // Blending logarithms keeps opposite ratios even: twice the reference width and half its
    // height give 1 and -1, so a match of 0.5 yields scale 1.
    const float logW = std::log2(screen.x / m_reference.x);
    const float logH = std::log2(screen.y / m_reference.y);
    const float m = m_match < 0 ? 0 : (m_match > 1 ? 1 : m_match);
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::OnEnable() {
    UiSystem::of(engine()).addCanvas(this);
}
void Canvas::OnDisable() {
    UiSystem::of(engine()).removeCanvas(this);
}

} // namespace engine
