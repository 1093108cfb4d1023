#pragma once

#include "engine/objects/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
/// dragging along the control. Every change of the value runs the change listeners
/// (setValueWithoutNotify is the exception).
class Slider : public Selectable, public DragHandler, public BeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UiEvent<float> onValueChanged;

    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return m_whole; }
    void setWholeNumbers(bool v);
    Direction direction() const { return m_direction; }
    void setDirection(Direction d);

    void setFillRect(RectTransform* r);
    void setHandleRect(RectTransform* r);
    RectTransform* fillRect() const { return m_fill.get(); }
    RectTransform* handleRect() const { return m_handle.get(); }

    void OnEnable() override { updateVisuals(); }
    void onPointerDown(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override { onDrag(e); }
    void onDrag(PointerEventData& e) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(glm::vec2 screen);

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_whole = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
};

} // namespace engine
