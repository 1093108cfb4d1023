#include "flow/PanelController.h"

#include "engine/objects/GameObject.h"

void PanelController::Show() {
    gameObject().setActive(true);
}
void PanelController::Hide() {
    gameObject().setActive(false);
}
