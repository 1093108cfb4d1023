#include "world/DespawnedObjects.h"

#include "core/Installed.h"

namespace {

// Without a kind's manager the loaded slot's list is kept as it came, so a game played without
// it still saves it.
struct KeptDespawns final : DespawnedObjects {
    std::vector<ResourceDespawed> list;
    std::vector<ResourceDespawed> GetDespawed() override { return list; }
    void SetDespawed(const std::vector<ResourceDespawed>& l) override { list = l; }
};

Installed<DespawnedObjects, KeptDespawns> g_resources;
Installed<DespawnedObjects, KeptDespawns> g_animals;

} // namespace

DespawnedObjects& DespawnedObjects::Resources() {
    return g_resources.get();
}
DespawnedObjects& DespawnedObjects::Animals() {
    return g_animals.get();
}
void DespawnedObjects::InstallResources(DespawnedObjects* p) {
    g_resources.set(p);
}
void DespawnedObjects::InstallAnimals(DespawnedObjects* p) {
    g_animals.set(p);
}
