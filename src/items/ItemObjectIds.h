#pragma once

#include <vector>

class PlayerItemsColection;

/// The stack ids in use (the player's `pullItemId`) and how a new one is drawn: after the first
/// used id, below the largest, whose successor is free; else after the largest; 1 when none is
/// used. Ids below the smallest used one are never drawn again.
class ItemObjectIds {
public:
    std::vector<int> pullItemId;

    /// A new id, now in use.
    int GetNewObjectId();
    void ClearId(int id);
    /// Marks the id of every stack of the inventory as used (after a load).
    void UpdatePullItemId(const PlayerItemsColection& items);
    void Clear() { pullItemId.clear(); }
};
