#include "quests/ActivatorRegistry.h"

#include "core/Installed.h"

namespace {

// Without the activator manager the loaded slot's states are kept as they came, so a game played
// without it still saves them.
struct KeptActivators final : ActivatorRegistry {
    std::vector<Verdane::Incendent::ActivatorSave> saved;
    std::vector<Verdane::Incendent::ActivatorSave> GetSaveList() const override { return saved; }
    void Load(const std::vector<Verdane::Incendent::ActivatorSave>& s) override { saved = s; }
};

Installed<ActivatorRegistry, KeptActivators> g_activators;

} // namespace

ActivatorRegistry& ActivatorRegistry::Current() {
    return g_activators.get();
}
void ActivatorRegistry::Install(ActivatorRegistry* p) {
    g_activators.set(p);
}
