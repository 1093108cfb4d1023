#include "base/DespawnedObjects.h"

#include "core/Installed.h"
#include "base/SaveLoad.h"

namespace {

// Without a kind's manager the loaded slot's list is kept as it came, so a game played without
// it still saves it.
struct KeptDespawns final : DespawnedObjects {
    std::vector<ResourceDespawed> list;
    std::vector<ResourceDespawed> GetDespawed() override { return list; }
    void CopyDespawed(std::vector<ResourceDespawed>& out) override { out = list; }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override { list = l; }
};

KeptDespawns g_keptResources;
// Plain pointers: the island's resource manager sets its default at static initialisation,
// and constant initialisation keeps these safe from the order in which the files start.
DespawnedObjects* g_resourcesDefault = nullptr;
DespawnedObjects* g_resources = nullptr;
Installed<DespawnedObjects, KeptDespawns> g_animals;

} // namespace

DespawnedObjects& DespawnedObjects::Resources() {
    if (g_resources) return *g_resources;
    return g_resourcesDefault ? *g_resourcesDefault : g_keptResources;
}
DespawnedObjects& DespawnedObjects::Animals() {
    return g_animals.get();
}
void DespawnedObjects::FillSave(SaveLoad& r) {
    Resources().CopyDespawed(r.despawnResource ? *r.despawnResource : r.despawnResource.emplace());
    Animals().CopyDespawed(r.despawnAnimals ? *r.despawnAnimals : r.despawnAnimals.emplace());
}
void DespawnedObjects::Load(const SaveLoad& r) {
    Resources().SetDespawed(r.despawnResource.value_or(std::vector<ResourceDespawed>{}));
    Animals().SetDespawed(r.despawnAnimals.value_or(std::vector<ResourceDespawed>{}));
}
void DespawnedObjects::InstallResources(DespawnedObjects* p) {
    g_resources = p;
}
void DespawnedObjects::SetResourcesDefault(DespawnedObjects* p) {
    g_resourcesDefault = p;
}
void DespawnedObjects::InstallAnimals(DespawnedObjects* p) {
    g_animals.set(p);
}
