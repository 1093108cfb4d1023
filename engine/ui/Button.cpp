/*
 * Routes taps through press(), which runs the listeners only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
    press();
}

bool Button::press() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

} // namespace engine
