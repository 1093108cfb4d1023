#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

/// A drag pad: while a finger (or the mouse) drags on it, it reports how far the pointer moved in
/// the last frame. The character screen turns its preview with it.
class FP_Lookpad : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler,
                   public engine::PointerUpHandler {
public:
    glm::vec2 touchInput{0}; ///< drag speed, pixels per second
    glm::vec2 prevDelta{0}, dragInput{0};
    bool isPressed = false;
    int trackingTouchId = -1;

    /// The drag of the last frame in pixels.
    glm::vec2 LookInput() const;
    void ClearInput();
    bool IsPressed() const { return isPressed; }

    void onPointerDown(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void Update() override;
};
