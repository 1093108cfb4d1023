#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include "engine/ui/RectTransform.h"
#include <glm/glm.hpp>

namespace engine {

/// A scroll view: content larger than its viewport, moved by dragging or the wheel. The
/// normalised position is 0..1 per axis (0 left / bottom, 1 right / top). Content is a direct
/// child of the viewport.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class Movement { Unrestricted, Clamped };
    UiEvent<glm::vec2> onValueChanged;

    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Clamped;
    float scrollSensitivity = 20;
    /// Keeps gliding after a flick, slowing by this factor per second (of real time, so lists
    /// glide in paused menus too).
    bool inertia = true;
    float decelerationRate = 0.135f;

    RectTransform* content() const { return m_content.get(); }
    void setContent(RectTransform* c) { m_content = c; }
    /// The clipping area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* v) { m_viewport = v; }

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    /// Content bounds in the viewport's local units.
    void contentBounds(glm::vec2& min, glm::vec2& size) const;
    bool dragging() const { return m_dragging; }
    glm::vec2 velocity() const { return m_velocity; }
    void stopMovement() { m_velocity = glm::vec2(0); }

    void LateUpdate() override;

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

private:
    /// Moves the content by an offset in viewport units, clamped, and reports the change.
    void moveContent(glm::vec2 offset);
    glm::vec2 clampOffset(glm::vec2 offset) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_dragging = false;
    glm::vec2 m_startPointer{0};
    glm::vec2 m_startContent{0};
    glm::vec2 m_velocity{0};    // content units per second
    glm::vec2 m_lastContent{0}; // where the content was at the last frame, while dragging
};

} // namespace engine
