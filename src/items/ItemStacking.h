#pragma once

#include <string_view>
#include <vector>

class ItemObjectIds;
class ItemTemplate;
class PlayerItemsColection;
class PlayerItemsTemplate;
class SavePlayerItems;

/// The stacking rules the player's item operations apply to the inventory: counts are poured
/// into the item's stacks in list order up to `max_stack`, the rest goes into new stacks of up to
/// `max_stack`. An item whose `max_stack` is below 1 stacks as 1 per stack.
class ItemStacking {
public:
    /// How many new stacks adding `count` of the item needs after filling its stacks.
    static int NewStacksNeeded(const PlayerItemsColection& items, const ItemTemplate& item, int count);
    /// Whether adding `count` of the item fits a bag of `bagSize` stacks (all or nothing).
    static bool CheckAddItem(const PlayerItemsColection& items, int bagSize, const ItemTemplate& item,
                             int count);
    /// Pours the count in and appends new stacks with fresh ids; no capacity test. The stacks
    /// touched, in order.
    static std::vector<PlayerItemsTemplate*> AddItem(PlayerItemsColection& items, ItemObjectIds& ids,
                                                     const ItemTemplate& item, int count);
    /// Consumes `count` of the item from its stacks, equipped ones first, deleting emptied stacks
    /// and freeing their ids. False, with the error "Item not remove: <name>", when there was
    /// less than that (everything of the item is then gone).
    static bool DeleteItem(PlayerItemsColection& items, ItemObjectIds& ids, std::string_view itemName,
                           int count);
    /// Receives saved stacks (pick-ups, rewards, crafting results) into a bag of `bagSize`: each
    /// record that fits whole is added by its item; a record of 1 that lands as a new stack of
    /// an equippable item keeps its durability. Unless `ignoreProgress`, every record counts as
    /// obtained for the unlocks. The records that do not fit leave the player as one dropped bag
    /// of kind auto, with the toast "#InventoryIsFull"; they are also returned.
    static std::vector<SavePlayerItems> ReceiveItems(PlayerItemsColection& items, ItemObjectIds& ids,
                                                     int bagSize, const std::vector<SavePlayerItems>* records,
                                                     bool ignoreProgress);
    /// Wears or holds the stack (or takes it off): whatever is equipped in its slot comes off
    /// first, and a two-handed item and a one-handed one exclude each other.
    static void EquipItem(PlayerItemsColection& items, PlayerItemsTemplate* stack, bool equip);
};
