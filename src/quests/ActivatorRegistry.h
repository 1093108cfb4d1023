#pragma once

#include "quests/ActivatorSave.h"

#include <vector>

/// The states of the world activators as a slot save keeps them. The activator manager installs
/// itself; until then the loaded slot's states are kept and handed back to its saves.
class ActivatorRegistry {
public:
    virtual ~ActivatorRegistry() = default;
    virtual std::vector<Verdane::Incendent::ActivatorSave> GetSaveList() const { return {}; }
    virtual void Load(const std::vector<Verdane::Incendent::ActivatorSave>& /*saved*/) {}

    static ActivatorRegistry& Current();
    /// Installs the registry (not owned); none goes back to none.
    static void Install(ActivatorRegistry* registry);
};
