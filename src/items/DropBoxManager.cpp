/*
 * Keeps the bag records and announces their coming and going as world events, which is how objects
 * in the world follow them. A drop either merges into a bag close by or becomes a new map entry
 * under a fresh id. A single bag leaves through CheckDestroy, which announces it, frees its id and
 * erases it. Ids are drawn from idPool alone, so the pool has to stay in step with the keys of
 * boxes.
 */
#include "items/DropBoxManager.h"

#include "base/PlayerItemsTemplate.h"
#include "base/CurrentIsland.h"

#include "core/WorldEvents.h"

#include <algorithm>

// Walks the map in id order, so among several bags in range the lowest id wins, not the nearest
// one.
DropBox* DropBoxManager::GetNear(const glm::vec3& position, DropBox::DropType dropType) {
    const std::int16_t island = CurrentIsland::Id();
    for (auto& [id, box] : boxes) {
        if (box.islandId != island || box.dropType != dropType) continue;
        const float dx = position.x - box.position.x;
        const float dy = position.y - box.position.y;
        const float dz = position.z - box.position.z;
        // Squares are compared, which spares the root: 20 units away gives 400 and merges, 23
        // gives 529 and does not.
        if (dx * dx + dy * dy + dz * dz < MergeDistanceSqr) return &box;
    }
    return nullptr;
}

void DropBoxManager::PlayerDropItem(std::vector<SavePlayerItems>& items, const glm::vec3& position,
                                    DropBox::DropType dropType) {
    if (DropBox* near = GetNear(position, dropType)) {
        for (SavePlayerItems& s : items)
            near->Merge(s);
        // Only a flag is set here; the bag's DropBoxObject refills the life time at its next tick.
        if (near->lifeTime > 0) near->restartTimer(true);
        return;
    }
    DropBox box;
    box.id = GetNewObjectId();
    box.islandId = CurrentIsland::Id();
    box.position = position;
    box.dropType = dropType;
    for (SavePlayerItems& s : items)
        box.Split(s);
    // The event must carry the address of the map entry, not of the local bag, because
    // DropBoxObject keeps the pointer.
    DropBox& placed = boxes[box.id] = std::move(box);
    WorldEvents::DropItem(&placed);
}

// Sorts the pool and takes the first gap: {1, 2, 5} gives 3, {3, 4} gives 5, and an empty pool
// gives 1.
int DropBoxManager::GetNewObjectId() {
    int id = 1;
    if (!idPool.empty()) {
        std::sort(idPool.begin(), idPool.end());
        id = idPool.back() + 1;
        for (std::size_t i = 1; i < idPool.size(); ++i)
            if (idPool[i] - idPool[i - 1] > 1) {
                id = idPool[i - 1] + 1;
                break;
            }
    }
    idPool.push_back(id);
    return id;
}

DropBox* DropBoxManager::Get(int id) {
    auto it = boxes.find(id);
    return it != boxes.end() ? &it->second : nullptr;
}

void DropBoxManager::CheckDestroy(DropBox* box) {
    if (!box || box->stackCount() > 0) return;
    // Copied because erasing the entry destroys the bag that box points to.
    const int id = box->id;
    // Sent while the record still exists; DropBoxObject answers it by dropping its pointer.
    WorldEvents::DropItemDestroy(id);
    ClearId(id);
    boxes.erase(id);
}

void DropBoxManager::DestroyDropBox(DropBox* box) {
    if (!box) return;
    box->stacks().clear();
    CheckDestroy(box);
}

void DropBoxManager::ClearId(int id) {
    auto it = std::find(idPool.begin(), idPool.end(), id);
    if (it != idPool.end()) idPool.erase(it);
}

void DropBoxManager::DropItem(const PlayerItemsTemplate* stack) {
    if (!stack) return;
    std::vector<SavePlayerItems> one{SavePlayerItems(stack->templateId(), stack->itemObjectId,
                                                     stack->itemCount, stack->itemDurability, false)};
    // The event points at a local list, which is gone once this call returns.
    WorldEvents::PlayerDropItem(&one, DropBox::DropType::manual);
}

void DropBoxManager::Load() {
    idPool.clear();
    const std::int16_t island = CurrentIsland::Id();
    for (auto& [key, box] : boxes) {
        // The map key is the bag's id; a record that says otherwise takes its key.
        box.id = key;
        idPool.push_back(key);
        if (box.islandId == island) WorldEvents::DropItem(&box);
    }
}

void DropBoxManager::Clear() {
    // A copy, so a handler that frees an id cannot disturb the loop.
    const std::vector<int> ids = idPool;
    for (int id : ids)
        WorldEvents::DropItemDestroy(id);
    idPool.clear();
    boxes.clear();
}
