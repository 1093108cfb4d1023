/*
 * Keeps the records of placed pieces and the ids that name them. Placing takes an id, stores the
 * record and announces it through WorldEvents; removal announces first, then frees the id and
 * erases the record. idPool mirrors the keys of buildings, so the two are changed together. Pieces
 * with a limited life also get an entry in despawnList, which CheckDespawn works through. Loading
 * replaces the records, rebuilds the pool and then announces the pieces of the current island.
 */
#include "world/BuildingManager.h"

#include "world/MetaIslandManager.h"
#include "world/SpawnBuildingController.h"

#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/SaveLoad.h"
#include "base/ItemCollection.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const ItemTemplate* itemById(int id) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(id) : nullptr;
}

bool finite(const SerializableVector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

bool Verdane::Building::BuildingTemplate::IsCurrentIsland() const {
    return islandId == MetaIslandManager::CurrentId();
}

// Sorts the pool and takes the first gap above the smallest used id: {3, 4, 7} gives 5, and {2, 3}
// gives 4 rather than 1.
std::int32_t BuildingManager::GetNewObjectId() {
    std::int32_t id = 1;
    if (!idPool.empty()) {
        std::sort(idPool.begin(), idPool.end());
        for (std::size_t i = 0; i < idPool.size(); ++i) {
            if (i + 1 == idPool.size()) {
                // Past the last used id the next number is taken; 0 marks that the largest id
                // leaves no next number.
                id = idPool[i] == std::numeric_limits<std::int32_t>::max() ? 0 : idPool[i] + 1;
                break;
            }
            // Widened to 64 bits because the distance between two ids may not fit in 32. A doubled
            // id gives a distance of 0 and is passed over.
            if (std::int64_t(idPool[i + 1]) - idPool[i] > 1) {
                id = idPool[i] + 1;
                break;
            }
        }
        // A save can carry the largest id; the next one is then the first free id from 1.
        if (id == 0)
            for (id = 1; std::binary_search(idPool.begin(), idPool.end(), id); ++id) {
            }
    }
    // Reserved at once, so a second call before the record is stored cannot hand out the same id.
    idPool.push_back(id);
    return id;
}

void BuildingManager::ClearId(std::int32_t id) {
    if (auto it = std::find(idPool.begin(), idPool.end(), id); it != idPool.end()) idPool.erase(it);
}

void BuildingManager::BuildingSpawn(int buildingId, int clickObjectId, const glm::vec3& pos, int heading) {
    const ItemTemplate* item = itemById(buildingId);
    // An unknown item ends here, before an id is used up.
    if (!item) return;
    Verdane::Building::BuildingTemplate record;
    record.buildingUniqueId = GetNewObjectId();
    record.islandId = MetaIslandManager::CurrentId();
    record.buildingId = buildingId;
    record.childId = clickObjectId;
    record.pos = SerializableVector3(pos);
    record.heading = heading;
    record.currentHp = static_cast<std::int16_t>(item->durability());
    record.itemTemplate = item;
    // The event below gets the address of this stored record, as the local one ends with the
    // method.
    auto& placed = buildings[record.buildingUniqueId] = record;
    if (item->properties.despawn_time != 0)
        despawnList.emplace_back(record.buildingUniqueId,
                                 MyPlayer::instance().statistic.time + item->properties.despawn_time,
                                 record.islandId);
    // Announced last, so a listener already finds the record and its despawn entry.
    WorldEvents::BuildingSpawn(&placed);
}

// The argument is a piece's unique id and the result its item id, or 0 for an unknown piece.
int BuildingManager::GetTemplate(int buildingId) const {
    auto it = buildings.find(buildingId);
    return it != buildings.end() ? it->second.buildingId : 0;
}

void BuildingManager::BuildingDespawn(int buildingId) {
    // Listeners are told while the record still exists and before its id can be handed out again.
    WorldEvents::BuildingDespawn(buildingId);
    ClearId(buildingId);
    buildings.erase(buildingId);
}

void BuildingManager::Clear() {
    // Walks a copy, since a listener that removes a piece would change idPool during the loop.
    const std::vector<std::int32_t> ids = idPool;
    for (std::int32_t id : ids)
        WorldEvents::BuildingDespawn(id);
    idPool.clear();
    buildings.clear();
}

void BuildingManager::CheckDespawn(std::int64_t time) {
    // Runs backwards so that erasing an entry does not shift those still to be visited. Entries of
    // other islands wait until their island is the current one.
    for (std::size_t i = despawnList.size(); i-- > 0;) {
        if (i >= despawnList.size()) continue; // a listener may have shortened the list
        const ResourceDespawed r = despawnList[i];
        if (r.time > time || !r.IsCurrentIsland()) continue;
        WorldEvents::BuildingDespawn(r.id);
        ClearId(r.id);
        buildings.erase(r.id);
        despawnList.erase(despawnList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Gives the play seconds left, negative when the end has passed but CheckDespawn has not run yet,
// and 0 for a piece without an entry.
std::int64_t BuildingManager::GetDespawnTimer(int buildingId) const {
    for (const ResourceDespawed& r : despawnList)
        if (r.id == buildingId && r.IsCurrentIsland()) return r.time - MyPlayer::instance().statistic.time;
    return 0;
}

void BuildingManager::FillSave(SaveLoad& r) const {
    r.buildings = buildings;
    r.despawnBuilding = despawnList;
}

void BuildingManager::Load(const SaveLoad& r) {
    // The pieces of the game being left go from the island first, or they would stand on as
    // strangers beside the loaded game's own.
    if (SpawnBuildingController* s = SpawnBuildingController::instance()) s->Clear();
    buildings = r.buildings.value_or(Buildings{});
    despawnList = r.despawnBuilding.value_or(std::vector<ResourceDespawed>{});
    Load();
}

void BuildingManager::Load() {
    // The pool is filled completely before the first announcement, so an id requested by a
    // listener cannot clash with a record not yet reached.
    idPool.clear();
    // The dictionary's keys are the ids; a record that says otherwise is taken at its key, so
    // the ids handed out stay unique whatever the save held.
    for (auto& [key, record] : buildings) {
        if (record.buildingUniqueId != key) {
            engine::Log::warning("Building record {} carries id {}; kept as {}", key, record.buildingUniqueId,
                                 key);
            record.buildingUniqueId = key;
        }
        idPool.push_back(key);
    }
    for (auto& [key, record] : buildings) {
        // The item pointer is looked up again for every record, including those of other islands
        // that are not announced.
        record.itemTemplate = itemById(record.buildingId);
        if (!record.IsCurrentIsland()) continue;
        if (!finite(record.pos)) {
            // Kept for the save as it came, but no piece can stand nowhere.
            engine::Log::warning("Building record {} has no usable position; not placed", key);
            continue;
        }
        WorldEvents::BuildingSpawn(&record);
    }
}
