/*
 * Switches a control's object off on the Amazon market at Awake, and lets callers toggle that
 * object or its button's interactable state.
 */
#include "flow/GPGSBtn.h"

#include "core/BuildSettings.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"

void GPGSBtn::Awake() {
    if (BuildSettings::Market == TargetMarket::AMAZON) gameObject().setActive(false);
}

void GPGSBtn::SetActive(bool active) {
    gameObject().setActive(active);
}

void GPGSBtn::SetInteractable(bool interactable) {
    if (auto* button = gameObject().getComponent<engine::Button>()) button->setInteractable(interactable);
}
