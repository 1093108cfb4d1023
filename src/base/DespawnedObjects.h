#pragma once

#include "base/ResourceDespawed.h"

#include <vector>

class SaveLoad;

/// One kind of world objects with a despawn record (resources, creatures): the manager's list
/// of despawned objects and the spawner that hides them in the world. The resources' is the player
/// hub's resource manager unless another is installed; the creatures install theirs, and until
/// then the loaded slot's list of creatures is kept and handed back to its saves.
class DespawnedObjects {
public:
    virtual ~DespawnedObjects() = default;
    /// The despawned list as a save keeps it (for resources, merged with the permanent ones).
    virtual std::vector<ResourceDespawed> GetDespawed() { return {}; }
    /// The same list written over out, whose memory a save keeps from one save to the next.
    virtual void CopyDespawed(std::vector<ResourceDespawed>& out) { out = GetDespawed(); }
    /// Replaces the list with a slot's.
    virtual void SetDespawed(const std::vector<ResourceDespawed>& /*list*/) {}
    /// The spawner hides the current island's objects of the list.
    virtual void HideDespawned() {}
    /// The spawner shows them again.
    virtual void ShowDespawned() {}

    /// Writes both kinds' lists into the slot record.
    static void FillSave(SaveLoad& record);
    /// Replaces both kinds' lists with a slot's; empty for a record that carried none.
    static void Load(const SaveLoad& record);

    static DespawnedObjects& Resources();
    static DespawnedObjects& Animals();
    /// Install the kinds (not owned); none goes back to nothing despawned.
    static void InstallResources(DespawnedObjects* resources);
    /// What the resources' list is while nothing is installed: the island's resource manager
    /// sets itself; without it the loaded slot's list is kept as it came.
    static void SetResourcesDefault(DespawnedObjects* resources);
    static void InstallAnimals(DespawnedObjects* animals);
};
