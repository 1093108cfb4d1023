/*
 * Flips TurnOff by its visibility; an empty reference does nothing.
 */
#include "core/DisableUI.h"

#include "engine/objects/GameObject.h"

void DisableUI::SwitchState() {
    engine::GameObject* o = TurnOff.get();
    if (!o) return;
    o->setActive(!o->activeInHierarchy());
}
