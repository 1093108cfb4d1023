#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// What one pointer (a finger or the mouse) is doing, handed to the handlers below. Positions
/// are screen pixels from the bottom left.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0}; ///< movement since the last event of this pointer
    glm::vec2 pressPosition{0};
    glm::vec2 scrollDelta{0};
    GameObject* hit = nullptr;          ///< the object under the pointer now
    GameObject* pointerPress = nullptr; ///< the object that took the press
    GameObject* pointerDrag = nullptr;  ///< the object being dragged, when a drag runs
    GameObject* pointerEnter = nullptr; ///< the object the pointer is over
    bool dragging = false;
    int clickCount = 0;
};

// Interfaces a component implements to receive pointer events. The event goes to the nearest
// object, from the one hit upwards, that has an active component with the interface.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};

} // namespace engine
