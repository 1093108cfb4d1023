#include "base/IslandResources.h"

#include "base/RouletteAwards.h"

namespace {

// No island: nothing holds anything, so no hit lands.
struct NoResources final : IslandResources {
    ResourcesTemplateAction* GetResourceCount(std::int32_t, const ResourcesTemplate&) override { return nullptr; }
    bool DoAction(ResourcesTemplateAction*, const std::string&, float) override { return false; }
    RouletteAwards Loot(const ResourcesTemplate&, float) override { return {}; }
    bool CheckDespawn(UniqueObject&, const ResourcesTemplateAction&, const ResourcesTemplate&) override {
        return false;
    }
};

NoResources g_none;
// Plain pointers, set by the resource manager's own static initialiser: constant
// initialisation keeps them safe from the order in which the files start.
IslandResources* g_current = nullptr;
IslandResources::StartOverStep g_startOver = nullptr;

} // namespace

IslandResources& IslandResources::Current() {
    return g_current ? *g_current : g_none;
}

void IslandResources::StartOver() {
    if (g_startOver) g_startOver();
}

void IslandResources::Install(IslandResources* resources, StartOverStep startOver) {
    g_current = resources;
    g_startOver = startOver;
}
