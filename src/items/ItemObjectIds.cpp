/*
 * Draws stack ids from a plain list of those in use, which callers keep current by freeing ids and
 * marking loaded ones.
 */
#include "items/ItemObjectIds.h"

#include "items/PlayerItemsColection.h"

#include <algorithm>

int ItemObjectIds::GetNewObjectId() {
    std::vector<int> used = pullItemId;
    std::sort(used.begin(), used.end());
    // Duplicates would pass for gaps: in {1, 1, 2} the step from 1 to 1 would yield 2, which is
    // taken.
    used.erase(std::unique(used.begin(), used.end()), used.end());
    int id = used.empty() ? 1 : used.back() + 1;
    for (std::size_t i = 0; i + 1 < used.size(); ++i) {
        if (used[i + 1] != used[i] + 1) {
            id = used[i] + 1;
            break;
        }
    }
    pullItemId.push_back(id);
    return id;
}

void ItemObjectIds::ClearId(int id) {
    auto it = std::find(pullItemId.begin(), pullItemId.end(), id);
    if (it != pullItemId.end()) pullItemId.erase(it);
}

// Only adds missing ids; those already in the pool stay.
void ItemObjectIds::UpdatePullItemId(const PlayerItemsColection& items) {
    for (const auto& stack : items.Items)
        if (std::find(pullItemId.begin(), pullItemId.end(), stack->itemObjectId) == pullItemId.end())
            pullItemId.push_back(stack->itemObjectId);
}
