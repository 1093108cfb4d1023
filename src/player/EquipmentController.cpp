#include "player/EquipmentController.h"

#include "player/MyPlayer.h"

#include "core/Installed.h"

namespace {
Installed<EquipmentController> g_equipment;
}

void EquipmentController::ReEquipWeapons() {
    MyPlayer::instance().ReEquipWeapons();
}
void EquipmentController::ReEquipWeaponsNoAnimation() {
    MyPlayer::instance().ReEquipWeaponsNoAnimation();
}

EquipmentController& EquipmentController::Current() {
    return g_equipment.get();
}
void EquipmentController::Install(EquipmentController* e) {
    g_equipment.set(e);
}
