#pragma once

#include "base/BuildingTemplate.h"
#include "base/ResourceDespawed.h"

class SaveLoad;

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <vector>

/// The registry of placed building pieces as the hub and the save use it. The building manager
/// installs itself; until then nothing is placed in the world and no piece is known, but the
/// loaded slot's records are kept and handed back to its saves.
class BuildingRegistry {
public:
    using Buildings = std::map<std::int32_t, Verdane::Building::BuildingTemplate>;

    virtual ~BuildingRegistry() = default;
    virtual void BuildingSpawn(int /*itemId*/, int /*clickObjectId*/, const glm::vec3& /*pos*/,
                               int /*heading*/) {}
    /// The item id of a placed piece; 0 for a piece it does not know.
    virtual int GetTemplate(int /*buildingId*/) const { return 0; }
    virtual void BuildingDespawn(int /*buildingId*/) {}
    /// Takes every placed piece out (the hub's Clear).
    virtual void Clear() {}
    /// Removes the pieces of the current island whose limited life ended at or before the play
    /// second.
    virtual void CheckDespawn(std::int64_t /*time*/) {}
    /// Play seconds left to a piece with a limited life on the current island; 0 for any other.
    virtual std::int64_t GetDespawnTimer(int /*buildingId*/) const { return 0; }
    /// The placed pieces of every island, by unique id.
    virtual const Buildings& GetBuildings() const;
    /// Writes the placed pieces and the despawn records of pieces with a limited life into the
    /// slot record.
    virtual void FillSave(SaveLoad& /*record*/) const {}
    /// Replaces both with a slot's; none for a record that carried none.
    virtual void Load(const SaveLoad& /*record*/) {}

    static BuildingRegistry& Current();
    /// Installs the registry (not owned); none goes back to the empty default.
    static void Install(BuildingRegistry* registry);
};
