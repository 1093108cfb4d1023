// The do-nothing defaults of the small interfaces through which the hub reaches other subsystems.
#include "player/BuildingRegistry.h"
#include "player/PlayerActionLog.h"
#include "player/PlayerScene.h"
#include "player/PlayerSounds.h"

namespace {

template <class T> struct Slot {
    T none;
    T* current = &none;
    T& get() { return *current; }
    void set(T* p) { current = p ? p : &none; }
};

Slot<PlayerScene> g_scene;
Slot<PlayerSounds> g_sounds;
Slot<PlayerActionLog> g_log;
Slot<BuildingRegistry> g_buildings;

} // namespace

PlayerScene& PlayerScene::Current() {
    return g_scene.get();
}
void PlayerScene::Install(PlayerScene* p) {
    g_scene.set(p);
}
PlayerSounds& PlayerSounds::Current() {
    return g_sounds.get();
}
void PlayerSounds::Install(PlayerSounds* p) {
    g_sounds.set(p);
}
PlayerActionLog& PlayerActionLog::Current() {
    return g_log.get();
}
void PlayerActionLog::Install(PlayerActionLog* p) {
    g_log.set(p);
}
BuildingRegistry& BuildingRegistry::Current() {
    return g_buildings.get();
}
void BuildingRegistry::Install(BuildingRegistry* p) {
    g_buildings.set(p);
}
