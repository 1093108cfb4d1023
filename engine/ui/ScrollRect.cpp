/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. Dragging, the
 * wheel and the glide in LateUpdate all go through moveContent, which applies the axis locks and
 * clampOffset and then tells the listeners; setNormalizedPosition computes its own bounded offset
 * instead. While a drag is on, LateUpdate measures the content's speed, and after onEndDrag it
 * spends that speed as inertia.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

// Local position plus the scaled rectangle, so a scaled content is measured at the size it covers
// in the viewport. Rotation is not taken into account. Without content both results are zero.
void ScrollRect::contentBounds(glm::vec2& min, glm::vec2& size) const {
    const RectTransform* c = m_content.get();
    if (!c) {
        min = size = glm::vec2(0);
        return;
    }
    const glm::vec2 scale(c->transform().localScale());
    min = glm::vec2(c->transform().localPosition()) + c->rect().min * scale;
    size = c->rect().size * scale;
}

glm::vec2 ScrollRect::clampOffset(glm::vec2 offset) const {
    const RectTransform* v = viewport();
    if (!v || movement == Movement::Unrestricted) return offset;
    glm::vec2 cmin, csize;
    contentBounds(cmin, csize);
    const UiRect vr = v->rect();
    for (int a = 0; a < 2; ++a) {
        // Works on where the content's low edge would land. With a viewport of 0..100 and content
        // 300 long at -200, an offset of 250 would land at 50; the allowed span is -200..0, so it
        // lands at 0 and the offset becomes 200.
        const float lo = cmin[a] + offset[a];
        float wantLo;
        if (csize[a] <= vr.size[a])
            wantLo = a == 0 ? vr.min.x : vr.max().y - csize.y; // rest at the left / top
        else
            wantLo = std::clamp(lo, vr.max()[a] - csize[a], vr.min[a]);
        offset[a] = wantLo - cmin[a];
    }
    return offset;
}

void ScrollRect::moveContent(glm::vec2 offset) {
    RectTransform* c = m_content.get();
    if (!c) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    offset = clampOffset(offset);
    // Locked axes are cleared again because clampOffset can return a non-zero offset for an axis
    // that was given 0, to bring the content back to its resting place.
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    if (offset == glm::vec2(0)) return;
    c->setAnchoredPosition(c->anchoredPosition() + offset);
    onValueChanged.invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = viewport();
    if (!v) return glm::vec2(0);
    glm::vec2 cmin, csize;
    contentBounds(cmin, csize);
    const UiRect vr = v->rect();
    glm::vec2 n(0);
    // An axis on which the content fits has nothing to scroll and reports 0, which also avoids
    // dividing by zero.
    for (int a = 0; a < 2; ++a)
        if (csize[a] > vr.size[a]) n[a] = (vr.min[a] - cmin[a]) / (csize[a] - vr.size[a]);
    return n;
}

// The inverse of normalizedPosition: n is limited to 0..1, and an axis on which the content fits
// is left where it is.
void ScrollRect::setNormalizedPosition(glm::vec2 n) {
    const RectTransform* v = viewport();
    if (!v || !m_content) return;
    glm::vec2 cmin, csize;
    contentBounds(cmin, csize);
    const UiRect vr = v->rect();
    glm::vec2 offset(0);
    for (int a = 0; a < 2; ++a)
        if (csize[a] > vr.size[a])
            offset[a] = (vr.min[a] - std::clamp(n[a], 0.0f, 1.0f) * (csize[a] - vr.size[a])) - cmin[a];
    m_content->setAnchoredPosition(m_content->anchoredPosition() + offset);
    if (offset != glm::vec2(0)) onValueChanged.invoke(normalizedPosition());
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    setNormalizedPosition({normalizedPosition().x, v});
}
void ScrollRect::setHorizontalNormalizedPosition(float h) {
    setNormalizedPosition({h, normalizedPosition().y});
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    const RectTransform* v = viewport();
    if (!v || !m_content) return;
    m_dragging = true;
    // From where the finger went down, so the content stays under it past the drag threshold.
    m_startPointer = v->screenToLocal(e.pressPosition);
    m_startContent = m_content->anchoredPosition();
}

void ScrollRect::onDrag(PointerEventData& e) {
    const RectTransform* v = viewport();
    if (!m_dragging || !v || !m_content) return;
    // Measured from the start of the drag rather than added up per event, so after pushing past an
    // end the content does not move back until the pointer returns to the matching spot.
    const glm::vec2 target = m_startContent + (v->screenToLocal(e.position) - m_startPointer);
    moveContent(target - m_content->anchoredPosition());
}

void ScrollRect::onEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.get();
    const float dt = engine().time().unscaledDeltaTime();
    if (!c || dt <= 0) return;
    if (m_dragging) {
        // The speed of the last frame's movement is what a release hands on.
        m_velocity = (c->anchoredPosition() - m_lastContent) / dt;
        m_lastContent = c->anchoredPosition();
        return;
    }
    if (!inertia || m_velocity == glm::vec2(0)) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 is 135 after one second however many frames that took.
    m_velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    if (glm::length(m_velocity) < 1) {
        m_velocity = glm::vec2(0);
        return;
    }
    const glm::vec2 want = m_velocity * dt;
    const glm::vec2 before = c->anchoredPosition();
    moveContent(want);
    const glm::vec2 moved = c->anchoredPosition() - before;
    // Only the blocked axis loses its speed; the small tolerance absorbs float rounding.
    for (int a = 0; a < 2; ++a)
        if (std::abs(moved[a]) + 1e-4f < std::abs(want[a])) m_velocity[a] = 0; // ran into an end
}

void ScrollRect::onScroll(PointerEventData& e) {
    glm::vec2 d = e.scrollDelta;
    // A vertical wheel scrolls a view that only moves sideways.
    if (!vertical && horizontal && d.x == 0) d.x = d.y;
    // Y grows upward here, so a positive wheel step moves the content down and shows what lies
    // above it.
    moveContent({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

} // namespace engine
