// The do-nothing defaults of the small interfaces through which the hub reaches other subsystems.
#include "player/ActivatorRegistry.h"
#include "player/BuildingRegistry.h"
#include "player/DespawnedObjects.h"
#include "player/PlayerActionLog.h"
#include "player/PlayerHud.h"
#include "player/PlayerPets.h"
#include "player/PlayerScene.h"
#include "player/PlayerSounds.h"
#include "player/WorldCellLoader.h"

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
Slot<PlayerHud> g_hud;
Slot<PlayerPets> g_pets;
Slot<DespawnedObjects> g_despawnedResources;
Slot<DespawnedObjects> g_despawnedAnimals;
Slot<ActivatorRegistry> g_activators;
Slot<WorldCellLoader> g_cells;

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
PlayerHud& PlayerHud::Current() {
    return g_hud.get();
}
void PlayerHud::Install(PlayerHud* p) {
    g_hud.set(p);
}
PlayerPets& PlayerPets::Current() {
    return g_pets.get();
}
void PlayerPets::Install(PlayerPets* p) {
    g_pets.set(p);
}
DespawnedObjects& DespawnedObjects::Resources() {
    return g_despawnedResources.get();
}
DespawnedObjects& DespawnedObjects::Animals() {
    return g_despawnedAnimals.get();
}
void DespawnedObjects::InstallResources(DespawnedObjects* p) {
    g_despawnedResources.set(p);
}
void DespawnedObjects::InstallAnimals(DespawnedObjects* p) {
    g_despawnedAnimals.set(p);
}
ActivatorRegistry& ActivatorRegistry::Current() {
    return g_activators.get();
}
void ActivatorRegistry::Install(ActivatorRegistry* p) {
    g_activators.set(p);
}
WorldCellLoader& WorldCellLoader::Current() {
    return g_cells.get();
}
void WorldCellLoader::Install(WorldCellLoader* p) {
    g_cells.set(p);
}
