/*
 * Switches the controls on and off through their own object, and ties the admin control to debug
 * builds and to the hook that SceneOther holds.
 */
#include "flow/PanelController.h"

#include "flow/SceneOther.h"

#include "core/BuildSettings.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

void PanelController::Show() {
    gameObject().setActive(true);
}
void PanelController::Hide() {
    gameObject().setActive(false);
}

void PanelController::Init() {
    if (BuildSettings::isDebug) return;
    if (engine::GameObject* button = adminButton.get()) engine().destroyImmediate(button);
}

void PanelController::AdminClick() {
    // Without a SceneOther, or with its showAdmin unset, the click does nothing.
    if (SceneOther* other = SceneOther::instance(); other && other->showAdmin) other->showAdmin();
}
