#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// The root of an interface tree drawn over the scene. Canvases draw in sort order (lower
/// first); one with the higher order also takes the pointer first. With a reference resolution
/// the tree is laid out at that size and scaled to the screen, matching width, height or a blend.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order) { m_sortOrder = order; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    glm::vec2 referenceResolution() const { return m_reference; }
    void setReferenceResolution(glm::vec2 r) { m_reference = r; }
    /// 0 matches the width, 1 the height, between blends them logarithmically.
    float matchWidthOrHeight() const { return m_match; }
    void setMatchWidthOrHeight(float m) { m_match = m; }
    /// Pixel scale for ConstantPixelSize.
    void setConstantScale(float s) { m_constantScale = s; }

    /// The scale from layout units to screen pixels for this screen size.
    float scaleFactorFor(glm::vec2 screenSize) const;
    /// As of the last layout pass.
    float scaleFactor() const { return m_scaleFactor; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    int m_sortOrder = 0;
    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 m_reference{800, 600};
    float m_match = 0;
    float m_constantScale = 1;
    float m_scaleFactor = 1;
};

} // namespace engine
