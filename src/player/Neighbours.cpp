// The defaults of the small interfaces through which the hub reaches other subsystems: they do
// nothing, except that what a save keeps is held as the loaded slot carried it, so a game played
// without one of these subsystems still saves its buildings, pets, activators and despawns.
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

// Clear drops only the placed buildings; the despawn list stays until the next Load replaces it.
struct KeptBuildings final : BuildingRegistry {
    Buildings placed;
    std::vector<ResourceDespawed> despawns;
    void Clear() override { placed.clear(); }
    Buildings GetBuildings() const override { return placed; }
    std::vector<ResourceDespawed> GetDespawnList() const override { return despawns; }
    void Load(const Buildings& b, const std::vector<ResourceDespawed>& d) override {
        placed = b;
        despawns = d;
    }
};

// Plain storage: what Load received is handed back unchanged by SavePet and SaveCollection.
struct KeptPets final : PlayerPets {
    SavePlayerPet pet;
    SavePlayerPetCollection collection;
    SavePlayerPet SavePet() const override { return pet; }
    SavePlayerPetCollection SaveCollection() const override { return collection; }
    void Load(const std::optional<SavePlayerPet>& p,
              const std::optional<SavePlayerPetCollection>& c) override {
        // A slot without pet data must empty what is held, or the pet of the previously loaded
        // slot would be saved into this one.
        pet = p.value_or(SavePlayerPet{});
        collection = c.value_or(SavePlayerPetCollection{});
    }
    void Reset() override {
        pet = {};
        collection = {};
    }
};

// Used for two separate slots below, so resources and animals each keep their own list.
struct KeptDespawns final : DespawnedObjects {
    std::vector<ResourceDespawed> list;
    std::vector<ResourceDespawed> GetDespawed() override { return list; }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override { list = l; }
};

// Load replaces the whole list, so nothing from an earlier slot remains.
struct KeptActivators final : ActivatorRegistry {
    std::vector<Verdane::Incendent::ActivatorSave> saved;
    std::vector<Verdane::Incendent::ActivatorSave> GetSaveList() const override { return saved; }
    void Load(const std::vector<Verdane::Incendent::ActivatorSave>& s) override { saved = s; }
};

// Holds the implementation in use, with a built-in default so that get always has an object to
// return. T is the interface callers see and Default the class behind it, which must be
// default-constructible and derive from T when it differs.
template <class T, class Default = T> struct Slot {
    Default none;
    // Points into this same Slot, so a copied Slot would refer to the original's default.
    T* current = &none;
    T& get() { return *current; }
    // Null brings the default back. The Slot does not own p: whoever installs an object must keep
    // it alive until another is installed. Nothing is carried over, so data held by the default
    // stays there and is not passed to the new object.
    void set(T* p) { current = p ? p : &none; }
};

// One slot for each subsystem, shared by the whole program and without locking. The Kept types
// stand behind those with data to save; the others use the interface class itself as default.
Slot<PlayerScene> g_scene;
Slot<PlayerSounds> g_sounds;
Slot<PlayerActionLog> g_log;
Slot<BuildingRegistry, KeptBuildings> g_buildings;
Slot<PlayerHud> g_hud;
Slot<PlayerPets, KeptPets> g_pets;
Slot<DespawnedObjects, KeptDespawns> g_despawnedResources;
Slot<DespawnedObjects, KeptDespawns> g_despawnedAnimals;
Slot<ActivatorRegistry, KeptActivators> g_activators;
Slot<WorldCellLoader> g_cells;

} // namespace

// This and the other accessors return whatever is installed at the time of the call. A reference
// kept across an Install goes on pointing to the earlier object, so fetch it anew each time.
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
// Resources and animals are installed separately; replacing one leaves the other as it was.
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
