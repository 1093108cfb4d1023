#include "items/ItemStacking.h"

#include "items/ItemObjectIds.h"
#include "items/ItemTemplate.h"
#include "items/PlayerItemsColection.h"

#include "engine/log/Log.h"

#include <algorithm>

int ItemStacking::stackLimit(const ItemTemplate& item) { return std::max(item.max_stack, 1); }

int ItemStacking::NewStacksNeeded(const PlayerItemsColection& items, const ItemTemplate& item, int count) {
    const int limit = stackLimit(item);
    for (const auto& s : items.Items) {
        if (count <= 0)
            break;
        if (s->itemInfo != &item)
            continue;
        count -= std::clamp(limit - s->itemCount, 0, count);
    }
    if (count <= 0)
        return 0;
    return count / limit + (count % limit ? 1 : 0);
}

bool ItemStacking::CheckAddItem(const PlayerItemsColection& items, int bagSize, const ItemTemplate& item, int count) {
    const long long needed = static_cast<long long>(items.Items.size()) + NewStacksNeeded(items, item, count);
    return needed <= bagSize;
}

std::vector<PlayerItemsTemplate*> ItemStacking::AddItem(PlayerItemsColection& items, ItemObjectIds& ids,
                                                       const ItemTemplate& item, int count) {
    std::vector<PlayerItemsTemplate*> touched;
    const int limit = stackLimit(item);
    // The stacks are collected first: a message handler may change the list while we pour.
    std::vector<PlayerItemsTemplate*> existing;
    for (const auto& s : items.Items)
        if (s->itemInfo == &item)
            existing.push_back(s.get());
    for (PlayerItemsTemplate* s : existing) {
        if (count <= 0)
            break;
        const int take = std::clamp(limit - s->itemCount, 0, count);
        if (take == 0)
            continue;
        count -= take;
        items.UpdateItemCount(s, s->itemCount + take);
        touched.push_back(s);
    }
    while (count > 0) {
        const int n = std::min(count, limit);
        count -= n;
        touched.push_back(items.AddItem(ids.GetNewObjectId(), item.itemId, n));
    }
    return touched;
}

bool ItemStacking::DeleteItem(PlayerItemsColection& items, ItemObjectIds& ids, std::string_view itemName, int count) {
    std::vector<PlayerItemsTemplate*> stacks = items.GetItemsWithName(itemName);
    std::stable_sort(stacks.begin(), stacks.end(), [](const PlayerItemsTemplate* a, const PlayerItemsTemplate* b) {
        return PlayerItemsTemplate::RemoveBefore(*a, *b);
    });
    for (PlayerItemsTemplate* s : stacks) {
        if (count <= 0)
            return true;
        if (s->itemCount <= count) {
            count -= s->itemCount;
            ids.ClearId(s->itemObjectId);
            items.DeleteItem(s);
        } else {
            items.UpdateItemCount(s, s->itemCount - count);
            count = 0;
        }
    }
    if (count > 0) {
        engine::Log::error("Item not remove: {}", itemName);
        return false;
    }
    return true;
}
