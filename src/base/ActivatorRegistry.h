#pragma once

#include <string>
#include <vector>

class SaveLoad;

/// A world activator that asks for a map marker: where it stands and its map icon.
struct ActivatorMapMark {
    float x = 0, y = 0, z = 0;
    std::string mapIcon;
};

/// The states of the world activators as a slot save keeps them. The activator manager installs
/// itself; until then the loaded slot's states are kept and handed back to its saves.
class ActivatorRegistry {
public:
    virtual ~ActivatorRegistry() = default;
    /// Writes the activators' states into the slot record.
    virtual void FillSave(SaveLoad& /*record*/) const {}
    /// Replaces them with a slot's; none for a record that carried none.
    virtual void Load(const SaveLoad& /*record*/) {}
    /// The live activators that have a map icon and whose state asks for a marker.
    virtual std::vector<ActivatorMapMark> MapMarks() const { return {}; }

    static ActivatorRegistry& Current();
    /// Installs the registry (not owned); none goes back to none.
    static void Install(ActivatorRegistry* registry);
};
