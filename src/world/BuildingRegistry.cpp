#include "world/BuildingRegistry.h"

#include "core/Installed.h"

namespace {

// Without the building manager the loaded slot's pieces and despawns are kept as they came, so
// a game played without it still saves them.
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

Installed<BuildingRegistry, KeptBuildings> g_buildings;

} // namespace

BuildingRegistry& BuildingRegistry::Current() {
    return g_buildings.get();
}
void BuildingRegistry::Install(BuildingRegistry* p) {
    g_buildings.set(p);
}
