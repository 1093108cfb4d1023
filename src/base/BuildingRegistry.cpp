#include "base/BuildingRegistry.h"

#include "core/Installed.h"
#include "base/SaveLoad.h"

namespace {

// Without the building manager the loaded slot's pieces and despawns are kept as they came, so
// a game played without it still saves them.
struct KeptBuildings final : BuildingRegistry {
    Buildings placed;
    std::vector<ResourceDespawed> despawns;
    void Clear() override { placed.clear(); }
    const Buildings& GetBuildings() const override { return placed; }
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

const BuildingRegistry::Buildings& BuildingRegistry::GetBuildings() const {
    static const Buildings none;
    return none;
}

BuildingRegistry& BuildingRegistry::Current() {
    return g_buildings.get();
}
void BuildingRegistry::Install(BuildingRegistry* p) {
    g_buildings.set(p);
}
