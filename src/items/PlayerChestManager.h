#pragma once

#include "base/DropBox.h"

#include <map>

/// The contents of every built chest of a game, keyed by the chest building's unique id. A
/// record is made on first use of an id and never removed.
class PlayerChestManager {
public:
    std::map<int, DropBox> boxs;

    /// The chest's record, made (empty, on the current island) when there is none.
    DropBox& Get(int id);
    /// Whether the stack fits into a chest of `currentChestMaxSize` stacks.
    bool CheckAdd(int id, const SavePlayerItems& stack, int currentChestMaxSize);
    /// Pours the stack in; it ends with count 0.
    void Add(int id, SavePlayerItems& stack);
    /// Removes that very stack from the chest; nothing when it is not one of the chest's.
    void Delete(int id, const SavePlayerItems* stack);
    /// Stacks in the chest; 0 (and no record made) for an id never used.
    int GetItemsCount(int id) const;
};
