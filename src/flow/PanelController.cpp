#include "flow/PanelController.h"

#include "flow/SceneOther.h"
#include "world/IslandLinks.h"

#include "admin/PanelAdmin.h"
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
    SceneOther* other = SceneOther::instance();
    engine::GameObject* holder = other ? other->panelAdmin.get() : nullptr;
    PanelAdmin* admin = holder ? holder->getComponent<PanelAdmin>() : nullptr;
    if (!admin) return;
    // The island's entry point is the one fixed teleport point it has.
    admin->points.clear();
    if (IslandLinks* links = IslandLinks::Instance())
        if (engine::GameObject* enter = links->enterPoint.get()) admin->points.emplace_back(enter);
    admin->Show();
}
