/*
 * Shows and hides the load window; hiding also empties the slots still alive.
 */
#include "flow/PanelLoad.h"

#include "engine/objects/GameObject.h"

void PanelLoad::Show() {
    gameObject().setActive(true);
}

void PanelLoad::Hide() {
    gameObject().setActive(false);
    for (auto& s : slots)
        if (PanelMenuSlot* slot = s.get()) slot->HideSlot();
}
