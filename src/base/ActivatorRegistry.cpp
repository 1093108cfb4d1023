#include "base/ActivatorRegistry.h"

#include "core/Installed.h"
#include "base/SaveLoad.h"
#include "base/ActivatorSave.h"

namespace {

// Without the activator manager the loaded slot's states are kept as they came, so a game played
// without it still saves them.
struct KeptActivators final : ActivatorRegistry {
    std::vector<Verdane::Incendent::ActivatorSave> saved;
    void FillSave(SaveLoad& r) const override { r.activators = saved; }
    void Load(const SaveLoad& r) override {
        saved = r.activators.value_or(std::vector<Verdane::Incendent::ActivatorSave>{});
    }
};

Installed<ActivatorRegistry, KeptActivators> g_activators;

} // namespace

ActivatorRegistry& ActivatorRegistry::Current() {
    return g_activators.get();
}
void ActivatorRegistry::Install(ActivatorRegistry* p) {
    g_activators.set(p);
}
