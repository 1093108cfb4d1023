/*
 * Gives the game two lists of despawned objects, resources and animals, and moves both between the
 * running game and a save slot. Each list has its own holder, which a manager can be installed
 * into and which otherwise relies on the class named beside it. FillSave and Load go through the
 * accessors, so they reach whichever implementation is current at that moment.
 */
#include "world/DespawnedObjects.h"

#include "world/ResourceManager.h"

#include "player/MyPlayer.h"

#include "core/Installed.h"
#include "flow/SaveLoad.h"

namespace {

// Without a kind's manager the loaded slot's list is kept as it came, so a game played without
// it still saves it.
struct KeptDespawns final : DespawnedObjects {
    std::vector<ResourceDespawed> list;
    std::vector<ResourceDespawed> GetDespawed() override { return list; }
    void CopyDespawed(std::vector<ResourceDespawed>& out) override { out = list; }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override { list = l; }
};

// The resources' list is the player hub's resource manager's, whichever hub is current.
struct HubResources final : DespawnedObjects {
    std::vector<ResourceDespawed> GetDespawed() override {
        return MyPlayer::instance().resources().GetDespawed();
    }
    void CopyDespawed(std::vector<ResourceDespawed>& out) override {
        MyPlayer::instance().resources().CopyDespawed(out);
    }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override {
        MyPlayer::instance().resources().SetDespawed(l);
    }
    void HideDespawned() override { MyPlayer::instance().resources().HideDespawned(); }
    void ShowDespawned() override { MyPlayer::instance().resources().ShowDespawned(); }
};

Installed<DespawnedObjects, HubResources> g_resources;
Installed<DespawnedObjects, KeptDespawns> g_animals;

} // namespace

DespawnedObjects& DespawnedObjects::Resources() {
    return g_resources.get();
}
DespawnedObjects& DespawnedObjects::Animals() {
    return g_animals.get();
}
void DespawnedObjects::FillSave(SaveLoad& r) {
    // A list already in the save is handed over for filling, and emplace makes one only where
    // there is none. Both optionals therefore hold a value afterwards, even when nothing has
    // despawned.
    Resources().CopyDespawed(r.despawnResource ? *r.despawnResource : r.despawnResource.emplace());
    Animals().CopyDespawed(r.despawnAnimals ? *r.despawnAnimals : r.despawnAnimals.emplace());
}
void DespawnedObjects::Load(const SaveLoad& r) {
    // A slot without a list loads as an empty one, so records from the slot played before do not
    // carry over.
    Resources().SetDespawed(r.despawnResource.value_or(std::vector<ResourceDespawed>{}));
    Animals().SetDespawed(r.despawnAnimals.value_or(std::vector<ResourceDespawed>{}));
}
void DespawnedObjects::InstallResources(DespawnedObjects* p) {
    g_resources.set(p);
}
void DespawnedObjects::InstallAnimals(DespawnedObjects* p) {
    g_animals.set(p);
}
