#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class UiStateRecord;

/// A rectangle in local units, relative to the owner's pivot.
struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// Placement of an interface element inside its parent's rectangle: anchors (fractions of the
/// parent), pivot (fraction of itself), the pivot's offset from the anchors and the size beyond
/// the anchors' span. The object's Transform carries the result (local position, rotation,
/// scale), so moving the Transform moves the element and world positions read as screen pixels.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s) { m_sizeDelta = s; }

    /// The pivot's offset from the anchor point, in the parent's units.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    /// Sets the size along one axis, whatever the anchors span.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in local units as of the last layout pass (or computed now from the parent
    /// when the element has not been laid out yet).
    const UiRect& rect() const { return m_rect; }
    /// Local units to screen pixels, as of the last layout pass.
    const glm::mat4& localToScreen() const { return m_toScreen; }
    glm::vec2 screenToLocal(glm::vec2 screen) const;
    glm::vec2 localToScreenPoint(glm::vec2 local) const;
    /// Screen-aligned bounds of the rectangle.
    UiRect screenBounds() const;
    glm::vec2 screenCenter() const { return localToScreenPoint(m_rect.center()); }
    bool containsScreenPoint(glm::vec2 screen) const { return m_rect.contains(screenToLocal(screen)); }

    /// The element's interface components, found once and found again only when the object's
    /// components change, so the per-frame passes do not search them.
    struct Parts {
        std::vector<Ref<Graphic>> graphics;
        Ref<CanvasGroup> group;
        Ref<RectMask> mask;
        Ref<LayoutGroup> layout;
        Ref<ContentSizeFitter> fitter;
        Ref<LayoutElement> element;
    };
    const Parts& parts() const;

    /// The object's rectangle; quick when it is the first component, as layouts and the
    /// engine's own widgets make it.
    static RectTransform* of(const GameObject& object);

    /// Layout pass: size from the parent's rectangle, position kept as the anchored position.
    void applyLayout(const UiRect& parentRect, const glm::mat4& parentToScreen);
    /// For a root canvas: a rectangle of the given size centred on the screen and scaled.
    void applyRoot(glm::vec2 screenSize, float scale);
    /// Writes the placement the layout pass reads and leaves (with the Transform's own).
    void record(UiStateRecord& out) const;

private:
    friend class UiSystem;
    glm::vec2 anchorReference(const UiRect& parentRect) const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100, 100};
    glm::vec2 m_anchorRef{0}; // where the anchors put the pivot before the anchored offset
    glm::vec2 m_parentSize{0};
    UiRect m_rect{{-50, -50}, {100, 100}};
    glm::mat4 m_toScreen{1};
    glm::mat4 m_fromScreen{1};
    mutable Parts m_parts;
    mutable std::size_t m_partsCount = std::size_t(-1); // the component list the parts came from
    mutable const Component* m_partsLast = nullptr; // kept with m_toScreen: hit tests run per element per tap
    // The canvas draw that last drew this subtree, and the vertices it took in the canvas's mesh.
    std::uint64_t m_drawnStamp = 0;
    std::uint32_t m_drawnBegin = 0, m_drawnEnd = 0;
    void setToScreen(const glm::mat4& m) {
        m_toScreen = m;
        m_fromScreen = glm::inverse(m);
    }
};

} // namespace engine
