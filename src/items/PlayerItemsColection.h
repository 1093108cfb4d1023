#pragma once

#include "base/ItemEnums.h"
#include "base/PlayerItemsTemplate.h"
#include "base/SavePlayerItems.h"
#include "base/StatEnum.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RecipeTemplate;

/// The six quick slots: stack ids of the inventory, 0 for an empty slot.
using FastItems = std::array<int, 6>;

/// The player's belongings: a flat list of stacks in insertion order. Every change of a stack is
/// announced on the bus: its count (new minus old; a new stack its whole count), durability,
/// equipped flag, or its removal. Updates on no stack or with unchanged values say nothing.
class PlayerItemsColection {
public:
    /// Stacks are held by pointer so that the ones announced on the bus stay where they are.
    std::vector<std::unique_ptr<PlayerItemsTemplate>> Items;

    // Updates ---------------------------------------------------------------------------------
    /// Appends a new stack of the item at full durability (0 for an id that is no item).
    PlayerItemsTemplate* AddItem(int objectId, int templateId, int count);
    void UpdateItem(PlayerItemsTemplate* stack, int count, int durability, bool equipped);
    void UpdateItem(int objectId, int count, int durability, bool equipped);
    void UpdateItemCount(PlayerItemsTemplate* stack, int count);
    void UpdateItemDurability(PlayerItemsTemplate* stack, int durability);
    void UpdateItemEquipped(PlayerItemsTemplate* stack, bool equipped);
    /// Removes the stack (an equipped one with the item-break sound) and announces it.
    void DeleteItem(PlayerItemsTemplate* stack);
    /// Removes every stack that is neither equipped nor on a quick slot.
    void DeleteNotEquip(const FastItems& fastItems);
    /// Removes every stack without a message.
    void Clear();
    /// Replaces the inventory from saved records: durability below 0 becomes full, above the
    /// maximum the maximum; equipped stacks are announced.
    void LoadItem(const std::vector<SavePlayerItems>& saved);

    // Queries ---------------------------------------------------------------------------------
    PlayerItemsTemplate* GetItemById(int objectId) const;
    /// Sets to 0, in place, every id that no stack has.
    FastItems& CheckItemId(FastItems& ids) const;
    int GetItemCountByTemplateId(std::string_view itemName) const;
    int GetItemCountByTemplateId(int itemId) const;
    int GetSubtypeCountByTemplateSubtype(WeaponType type) const;
    std::vector<PlayerItemsTemplate*> GetItemsWithName(std::string_view name) const;
    PlayerItemsTemplate* GetItemWithName(std::string_view name) const;
    PlayerItemsTemplate* GetItemWithStat(StatEnum stat) const;
    /// One detached copy per item of the kind, holding the total of its stacks.
    std::vector<PlayerItemsTemplate> GetItemsTypeWithStack(WeaponType type) const;
    std::vector<PlayerItemsTemplate*> GetItemsForSlot(EquipedSlot slot) const;
    std::vector<PlayerItemsTemplate*> GetItemsEqip() const;
    std::vector<PlayerItemsTemplate*> GetItemsEqip(const std::vector<EquipedSlot>& slots) const;
    PlayerItemsTemplate* GetItemInSlot(EquipedSlot slot) const;
    bool GetItemInSlotEqiped(EquipedSlot slot) const { return GetItemInSlot(slot) != nullptr; }
    PlayerItemsTemplate* GetItemInMainArm() const;
    PlayerItemsTemplate* GetItemInLeftArm() const { return GetItemInSlot(EquipedSlot::LeftArm); }
    bool ShootingWeaponIsEqiped() const;
    std::vector<PlayerItemsTemplate*> GetItemsUneqip(const FastItems& fastItems) const;
    bool CheckCraft(std::string_view recipeName, int multiplier) const;
    bool CheckCraft(const RecipeTemplate* recipe, int multiplier) const;

    // Saved records (equipped flag cleared) -----------------------------------------------------
    static SavePlayerItems ItemFoSave(const PlayerItemsTemplate& stack) { return stack.ItemFoSave(); }
    static std::vector<SavePlayerItems> ItemFoSave(const std::vector<PlayerItemsTemplate*>& stacks);
    std::vector<SavePlayerItems> GetListForSave() const;
    /// Gathering rewards: per pair the item's record at full durability; names that are no item are skipped.
    static std::vector<SavePlayerItems>
    ItemFoSave(const std::vector<std::pair<std::string, int>>& namesAndCounts);
    static std::vector<SavePlayerItems> ItemFoSave(std::string_view itemName, int count);
    static std::vector<SavePlayerItems> ItemFoSave(int itemId, int count);
};
