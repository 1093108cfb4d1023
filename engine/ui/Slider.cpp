/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a 0..1 fraction in setFromPointer and passes through setNormalizedValue and
 * setValue to set, which limits it, stores it, updates the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::clampValue(float v) const {
    // NaN would pass through std::clamp unchanged, so it is replaced first. The limits are sorted
    // because std::clamp needs low <= high and the range may run backwards.
    if (std::isnan(v)) v = m_min;
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    return m_whole ? std::round(v) : v;
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after limiting and rounding, so small drags within one whole step do not notify.
    if (v == m_value) return;
    m_value = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
    return m_max == m_min ? 0.0f : (m_value - m_min) / (m_max - m_min);
}
void Slider::setNormalizedValue(float n) {
    setValue(m_min + (m_max - m_min) * n);
}

void Slider::setRange(float min, float max) {
    m_min = min;
    m_max = max;
    set(m_value, true);
    // set returns early when the value is unchanged, yet its fraction may differ: 5 is halfway in
    // 0..10 but a quarter of 0..20.
    updateVisuals();
}
void Slider::setWholeNumbers(bool v) {
    m_whole = v;
    set(m_value, true);
}
void Slider::setDirection(Direction d) {
    m_direction = d;
    updateVisuals();
}
void Slider::setFillRect(RectTransform* r) {
    m_fill = r;
    updateVisuals();
}
void Slider::setHandleRect(RectTransform* r) {
    m_handle = r;
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const int axis = (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
    const bool reversed = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    if (RectTransform* f = m_fill.get()) {
        glm::vec2 lo(0), hi(1);
        // The fill spans from the starting end to the value. At 0.25 it covers 0..0.25, or 0.75..1
        // when reversed.
        if (reversed)
            lo[axis] = 1 - n;
        else
            hi[axis] = n;
        f->setAnchors(lo, hi);
    }
    if (RectTransform* h = m_handle.get()) {
        glm::vec2 lo(0), hi(1);
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        h->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(glm::vec2 screen) {
    // Checked on every event, so a drag stops having effect once the slider is disabled.
    if (!isInteractable()) return;
    // The area the handle or fill slides in: their parent, or the slider itself.
    RectTransform* area = nullptr;
    for (RectTransform* r : {m_handle.get(), m_fill.get()})
        if (r && r->transform().parent())
            if ((area = r->transform().parent()->gameObject().getComponent<RectTransform>())) break;
    if (!area) area = gameObject().getComponent<RectTransform>();
    if (!area) return;
    const int axis = (m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft) ? 0 : 1;
    const UiRect r = area->rect();
    if (r.size[axis] <= 0) return;
    // With an area from -50 to 50, a pointer at 25 gives 0.75, or 0.25 for a reversed direction.
    float n = (area->screenToLocal(screen)[axis] - r.min[axis]) / r.size[axis];
    n = std::clamp(n, 0.0f, 1.0f);
    if (m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEventData& e) {
    // The base goes first so the pressed state and tint are set before value listeners run.
    Selectable::onPointerDown(e);
    setFromPointer(e.position);
}

void Slider::onDrag(PointerEventData& e) {
    setFromPointer(e.position);
}

} // namespace engine
