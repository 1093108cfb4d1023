/*
 * Keeps one box of stacks per chest id and works out whether another stack would fit. Get makes
 * the box on demand, so asking CheckAdd about an unknown id creates one too, while GetItemsCount
 * only looks.
 */
#include "items/PlayerChestManager.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "base/CurrentIsland.h"

#include "core/ParseObjects.h"

#include <algorithm>

DropBox& PlayerChestManager::Get(int id) {
    auto it = boxs.find(id);
    if (it != boxs.end()) return it->second;
    DropBox box;
    box.id = id;
    box.islandId = CurrentIsland::Id();
    return boxs[id] = std::move(box);
}

bool PlayerChestManager::CheckAdd(int id, const SavePlayerItems& stack, int currentChestMaxSize) {
    DropBox& box = Get(id);
    auto table = ParseObjects::instance().items();
    const ItemTemplate* item = table ? table->GetTemplate(stack.itemTemplateId) : nullptr;
    const long long max = item ? item->stackLimit() : 1;
    long long n = stack.itemCount;
    for (const SavePlayerItems& s : box.stacks()) {
        if (n <= 0) break;
        if (s.itemTemplateId != stack.itemTemplateId) continue;
        // Room in stacks of the same item is used first. The break above keeps n positive, so the
        // clamp bounds stay in order, and an overfull stack takes 0.
        n -= std::clamp<long long>(max - s.itemCount, 0, n);
    }
    // Rounds up to whole new stacks: with max 20, adding 50 beside a stack of 15 leaves n at 45,
    // so k is 3.
    const long long k = n > 0 ? (n + max - 1) / max : 0;
    return currentChestMaxSize >= k + static_cast<long long>(box.stackCount());
}

void PlayerChestManager::Add(int id, SavePlayerItems& stack) {
    Get(id).Merge(stack);
}

void PlayerChestManager::Delete(int id, const SavePlayerItems* stack) {
    auto& list = Get(id).stacks();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (&*it == stack) {
            list.erase(it);
            return;
        }
}

int PlayerChestManager::GetItemsCount(int id) const {
    auto it = boxs.find(id);
    return it != boxs.end() ? static_cast<int>(it->second.stackCount()) : 0;
}
