#pragma once

#include "base/BuildingRegistry.h"

#include <cstdint>
#include <vector>

/// The saved list of every placed building piece, on every island. It hands out the pieces'
/// unique ids, announces each placed or loaded piece of the current island and each removed one
/// on the bus (the building spawn controller makes and removes the scene objects), and removes
/// the pieces with a limited life when their time is up.
class BuildingManager final : public BuildingRegistry {
public:
    std::vector<std::int32_t> idPool;          ///< ids in use; rebuilt from the records at load
    std::vector<ResourceDespawed> despawnList; ///< ends of limited lives, in play seconds
    Buildings buildings;                       ///< the records by unique id

    void BuildingSpawn(int buildingId, int clickObjectId, const glm::vec3& pos, int heading) override;
    int GetTemplate(int buildingId) const override;
    void BuildingDespawn(int buildingId) override;
    void Clear() override;
    void CheckDespawn(std::int64_t time) override;
    std::int64_t GetDespawnTimer(int buildingId) const override;
    const Buildings& GetBuildings() const override { return buildings; }
    void FillSave(SaveLoad& record) const override;
    /// Takes the slot's records (none for a record without them), then announces the pieces of
    /// the current island.
    void Load(const SaveLoad& record) override;

    /// The next unique id: the first free one after a used id, 1 for the first piece.
    std::int32_t GetNewObjectId();
    /// Announces the current island's pieces again and rebuilds the id pool from the records.
    void Load();

private:
    void ClearId(std::int32_t id);
};
