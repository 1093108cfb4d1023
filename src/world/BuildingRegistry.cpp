#include "world/BuildingRegistry.h"

#include "core/Installed.h"
#include "flow/SaveLoad.h"

namespace {

// Without the building manager the loaded slot's pieces and despawns are kept as they came, so
// a game played without it still saves them.
struct KeptBuildings final : BuildingRegistry {
    Buildings placed;
    std::vector<ResourceDespawed> despawns;
    void Clear() override { placed.clear(); }
    void FillSave(SaveLoad& r) const override {
        r.buildings = placed;
        r.despawnBuilding = despawns;
    }
    void Load(const SaveLoad& r) override {
        placed = r.buildings.value_or(Buildings{});
        despawns = r.despawnBuilding.value_or(std::vector<ResourceDespawed>{});
    }
};

Installed<BuildingRegistry, KeptBuildings> g_buildings;

} // namespace

BuildingRegistry& BuildingRegistry::Current() {
    return g_buildings.get();
}
void BuildingRegistry::Install(BuildingRegistry* p) {
    g_buildings.set(p);
}
