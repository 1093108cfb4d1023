/*
 * Turns the frame's touches into pointer presses, moves and releases keyed by finger id, then
 * passes on wheel movement at the mouse position.
 */
#include "engine/ui/UiPointerFeed.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiPointerFeed::beginFrame(Engine&) {
    for (const Touch& t : m_input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            m_ui.pointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            m_ui.pointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        // A cancelled touch also releases its pointer, so no press stays held for a finger that is
        // gone.
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            m_ui.pointerUp(t.fingerId, t.position);
            break;
        }
    }
    glm::vec2 wheel = m_input.mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0)
        m_ui.scroll(m_input.mousePosition(), wheel);
}

} // namespace engine
