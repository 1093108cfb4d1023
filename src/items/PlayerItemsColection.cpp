/*
 * Holds the player's item stacks, raises world events as they change, answers counts and lookups,
 * and turns them into save records. Changes to count, durability and the equipped flag run through
 * one UpdateItem, which raises an event for each value that differs. Items owns the stacks, so a
 * pointer handed out is valid only until its stack is deleted or the list is cleared or loaded
 * again. Lookups by name, type, stat or slot pass over stacks without item data. LoadItem corrects
 * saved values before they enter the list, and CheckCraft compares a recipe with the totals
 * without taking anything.
 */
#include "items/PlayerItemsColection.h"

#include "base/ItemCollection.h"
#include "items/RecipeCollection.h"
#include "base/ItemSounds.h"

#include "core/MyDebug.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

namespace {

/// A stack whose item left the table keeps its count up to this, so dropping it stays bounded.
constexpr int kUnknownItemStackCap = 1000;

// Totals are summed in 64 bits and capped here, so a very large sum reads as INT_MAX and does not
// overflow.
int clampedTotal(std::int64_t total) {
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// Quick slots hold the object ids of stacks, not item ids.
bool onQuickSlot(const FastItems& fast, int id) {
    return std::find(fast.begin(), fast.end(), id) != fast.end();
}

} // namespace

// Makes a new stack on every call: it neither tops up a stack of the same item nor looks at the
// stack limit. The raw pointer is taken before the move empties the unique_ptr, and the event
// comes after the insertion, so receivers find the stack in the list.
PlayerItemsTemplate* PlayerItemsColection::AddItem(int objectId, int templateId, int count) {
    auto stack = std::make_unique<PlayerItemsTemplate>(objectId, templateId, count);
    PlayerItemsTemplate* added = stack.get();
    Items.push_back(std::move(stack));
    WorldEvents::ItemUpdateCount(added, count);
    return added;
}

// Each value is stored before its own event, so while the count event runs, durability and the
// equipped flag still have their old values. The count event carries the difference: going from 5
// to 3 sends -2. A value equal to the current one raises nothing, which the single-value versions
// below rely on.
void PlayerItemsColection::UpdateItem(PlayerItemsTemplate* stack, int count, int durability, bool equipped) {
    if (!stack) return;
    if (stack->itemCount != count) {
        const int old = stack->itemCount;
        stack->itemCount = count;
        WorldEvents::ItemUpdateCount(stack, count - old);
    }
    if (stack->itemDurability != durability) {
        stack->itemDurability = durability;
        WorldEvents::ItemUpdateDurability(stack);
    }
    if (stack->isEquipped != equipped) {
        stack->isEquipped = equipped;
        WorldEvents::ItemEqip(stack);
    }
}

// An id that matches no stack gives null, and the call then changes nothing.
void PlayerItemsColection::UpdateItem(int objectId, int count, int durability, bool equipped) {
    UpdateItem(GetItemById(objectId), count, durability, equipped);
}

void PlayerItemsColection::UpdateItemCount(PlayerItemsTemplate* stack, int count) {
    if (stack) UpdateItem(stack, count, stack->itemDurability, stack->isEquipped);
}

void PlayerItemsColection::UpdateItemDurability(PlayerItemsTemplate* stack, int durability) {
    if (stack) UpdateItem(stack, stack->itemCount, durability, stack->isEquipped);
}

void PlayerItemsColection::UpdateItemEquipped(PlayerItemsTemplate* stack, bool equipped) {
    if (stack) UpdateItem(stack, stack->itemCount, stack->itemDurability, equipped);
}

void PlayerItemsColection::DeleteItem(PlayerItemsTemplate* stack) {
    // Only addresses are compared, so a pointer that is not in the list is ignored without being
    // read.
    auto it = std::find_if(Items.begin(), Items.end(), [&](const auto& s) { return s.get() == stack; });
    if (it == Items.end()) return;
    if (stack->isEquipped) ItemSounds::Current().Breakitem();
    // The stack lives until its message has been handled; receivers read it and do not keep it.
    std::unique_ptr<PlayerItemsTemplate> removed = std::move(*it);
    // Taken out of the list before the event, so receivers that count or look up items no longer
    // find it.
    Items.erase(it);
    WorldEvents::ItemDelete(removed.get());
}

// GetItemsUneqip returns its own vector of pointers, so erasing from Items does not disturb this
// loop. Equipped stacks and those on a quick slot stay.
void PlayerItemsColection::DeleteNotEquip(const FastItems& fastItems) {
    for (PlayerItemsTemplate* stack : GetItemsUneqip(fastItems))
        DeleteItem(stack);
}

// Frees the stacks without raising a delete event for them.
void PlayerItemsColection::Clear() {
    Items.clear();
}

// Replaces the whole list. The equip event for a stack is raised once that stack is in the list,
// but the records after it are not loaded yet at that moment.
void PlayerItemsColection::LoadItem(const std::vector<SavePlayerItems>& saved) {
    Items.clear();
    for (const SavePlayerItems& record : saved) {
        if (record.itemCount <= 0) {
            // An empty stack is no stack; keeping it would hold a cell for nothing.
            engine::Log::warning("saved stack {} of item {} holds {} items; it is left out",
                                 record.itemObjectId, record.itemTemplateId, record.itemCount);
            continue;
        }
        auto stack = std::make_unique<PlayerItemsTemplate>(record.itemObjectId, record.itemTemplateId,
                                                           record.itemCount);
        // A stack never holds more than the item stacks to; a larger saved count would make
        // dropping it build one record per stack without end.
        const int limit = stack->itemInfo ? stack->itemInfo->stackLimit() : kUnknownItemStackCap;
        int count = record.itemCount;
        if (count > limit) {
            engine::Log::warning("saved stack {} of item {} holds {} items; kept as {}", record.itemObjectId,
                                 record.itemTemplateId, count, limit);
            count = limit;
        }
        int durability = record.itemDurability;
        if (stack->itemInfo) {
            const int max = stack->itemInfo->durability();
            // A value out of range becomes full durability, not the nearest bound: with max 100,
            // both -1 and 150 load as 100. A stack without item data keeps its saved value.
            if (durability < 0 || durability > max) durability = max;
        }
        stack->UpdateItem(count, durability, record.isEquipped);
        PlayerItemsTemplate* loaded = stack.get();
        Items.push_back(std::move(stack));
        if (loaded->isEquipped) WorldEvents::ItemEqip(loaded);
    }
}

PlayerItemsTemplate* PlayerItemsColection::GetItemById(int objectId) const {
    for (const auto& s : Items)
        if (s->itemObjectId == objectId) return s.get();
    return nullptr;
}

// Sets to 0 each id whose stack is no longer held. It edits the caller's array and returns that
// same array, not a copy.
FastItems& PlayerItemsColection::CheckItemId(FastItems& ids) const {
    for (int& id : ids)
        if (!GetItemById(id)) id = 0;
    return ids;
}

int PlayerItemsColection::GetItemCountByTemplateId(std::string_view itemName) const {
    std::int64_t total = 0;
    for (const auto& s : Items)
        if (s->itemInfo && s->itemInfo->itemName == itemName) total += s->itemCount;
    return clampedTotal(total);
}

// Turns the id into a name and counts by name; an id missing from the item table counts as 0.
int PlayerItemsColection::GetItemCountByTemplateId(int itemId) const {
    const ItemTemplate* item = ParseObjects::instance().items()->GetTemplate(itemId);
    return item ? GetItemCountByTemplateId(item->itemName) : 0;
}

int PlayerItemsColection::GetSubtypeCountByTemplateSubtype(WeaponType type) const {
    std::int64_t total = 0;
    for (const auto& s : Items)
        if (s->itemInfo && s->itemInfo->type == type) total += s->itemCount;
    return clampedTotal(total);
}

std::vector<PlayerItemsTemplate*> PlayerItemsColection::GetItemsWithName(std::string_view name) const {
    std::vector<PlayerItemsTemplate*> out;
    for (const auto& s : Items)
        if (s->itemInfo && s->itemInfo->itemName == name) out.push_back(s.get());
    return out;
}

// With several stacks of the item, the first in list order is returned.
PlayerItemsTemplate* PlayerItemsColection::GetItemWithName(std::string_view name) const {
    for (const auto& s : Items)
        if (s->itemInfo && s->itemInfo->itemName == name) return s.get();
    return nullptr;
}

// An item can have several actions; one with the wanted stat is enough, and the first such stack
// in list order is returned.
PlayerItemsTemplate* PlayerItemsColection::GetItemWithStat(StatEnum stat) const {
    for (const auto& s : Items) {
        if (!s->itemInfo) continue;
        for (const auto& a : s->itemInfo->actions)
            if (a.stat == stat) return s.get();
    }
    return nullptr;
}

// Returns copies, one per item, with the counts of its stacks added: stacks of 10 and 5 give one
// entry of 15, so an entry may exceed the stack limit. The rest of an entry comes from the first
// stack found. Changing an entry's count does not touch the held stacks.
std::vector<PlayerItemsTemplate> PlayerItemsColection::GetItemsTypeWithStack(WeaponType type) const {
    std::vector<PlayerItemsTemplate> out;
    for (const auto& s : Items) {
        if (!s->itemInfo || s->itemInfo->type != type) continue;
        auto same =
            std::find_if(out.begin(), out.end(), [&](const auto& c) { return c.itemInfo == s->itemInfo; });
        if (same == out.end())
            out.push_back(s->Clone());
        else
            same->itemCount += s->itemCount;
    }
    return out;
}

std::vector<PlayerItemsTemplate*> PlayerItemsColection::GetItemsForSlot(EquipedSlot slot) const {
    std::vector<PlayerItemsTemplate*> out;
    for (const auto& s : Items)
        if (s->itemInfo && s->itemInfo->slot == slot) out.push_back(s.get());
    return out;
}

std::vector<PlayerItemsTemplate*> PlayerItemsColection::GetItemsEqip() const {
    std::vector<PlayerItemsTemplate*> out;
    for (const auto& s : Items)
        if (s->isEquipped) out.push_back(s.get());
    return out;
}

std::vector<PlayerItemsTemplate*>
PlayerItemsColection::GetItemsEqip(const std::vector<EquipedSlot>& slots) const {
    std::vector<PlayerItemsTemplate*> out;
    for (const auto& s : Items)
        if (s->isEquipped && s->itemInfo &&
            std::find(slots.begin(), slots.end(), s->itemInfo->slot) != slots.end())
            out.push_back(s.get());
    return out;
}

PlayerItemsTemplate* PlayerItemsColection::GetItemInSlot(EquipedSlot slot) const {
    for (const auto& s : Items)
        if (s->isEquipped && s->itemInfo && s->itemInfo->slot == slot) return s.get();
    return nullptr;
}

// The right arm goes first; a BothArm item is looked for only when nothing is equipped there.
PlayerItemsTemplate* PlayerItemsColection::GetItemInMainArm() const {
    if (PlayerItemsTemplate* right = GetItemInSlot(EquipedSlot::RightArm)) return right;
    return GetItemInSlot(EquipedSlot::BothArm);
}

// GetItemInSlot returns only stacks with item data, so itemInfo needs no test of its own. An item
// in the right arm is not considered.
bool PlayerItemsColection::ShootingWeaponIsEqiped() const {
    const PlayerItemsTemplate* both = GetItemInSlot(EquipedSlot::BothArm);
    return both && both->itemInfo->forShooting();
}

// Being on a quick slot is separate from being equipped, so both are tested and either one keeps a
// stack out of the result.
std::vector<PlayerItemsTemplate*> PlayerItemsColection::GetItemsUneqip(const FastItems& fastItems) const {
    std::vector<PlayerItemsTemplate*> out;
    for (const auto& s : Items)
        if (!s->isEquipped && !onQuickSlot(fastItems, s->itemObjectId)) out.push_back(s.get());
    return out;
}

// The local holds on to the recipe table, so the recipe found in it stays valid throughout the
// check.
bool PlayerItemsColection::CheckCraft(std::string_view recipeName, int multiplier) const {
    auto recipes = ParseObjects::instance().recipes();
    return CheckCraft(recipes->GetRecipe(recipeName), multiplier);
}

bool PlayerItemsColection::CheckCraft(const RecipeTemplate* recipe, int multiplier) const {
    if (!recipe || multiplier <= 0) return false;
    // A product missing from the item table could not be given for the ingredients taken.
    auto table = ParseObjects::instance().items();
    if (!table || !table->GetTemplate(recipe->recipe_name)) return false;
    // Needs are summed per item: a recipe naming one item twice must be covered by the total,
    // and a count of zero or below would let the craft take nothing.
    std::map<std::string_view, std::int64_t> need;
    for (const auto& ing : recipe->ingredient) {
        if (ing.item_count <= 0) return false;
        // With multiplier 3, an item listed twice with counts 2 and 4 needs 6 + 12 = 18. The cast
        // comes before the multiplication because the product of two ints could overflow.
        need[ing.item_name] += static_cast<std::int64_t>(multiplier) * ing.item_count;
    }
    // The held total is capped at INT_MAX, so a larger need could not be met and is refused before
    // any stacks are counted.
    for (const auto& [name, count] : need)
        if (count > INT32_MAX || GetItemCountByTemplateId(name) < count) return false;
    return true;
}

std::vector<SavePlayerItems>
PlayerItemsColection::ItemFoSave(const std::vector<PlayerItemsTemplate*>& stacks) {
    std::vector<SavePlayerItems> out;
    out.reserve(stacks.size());
    for (const PlayerItemsTemplate* s : stacks)
        if (s) out.push_back(s->ItemFoSave());
    return out;
}

// Records come out in list order, which is also the order LoadItem puts them back in.
std::vector<SavePlayerItems> PlayerItemsColection::GetListForSave() const {
    std::vector<SavePlayerItems> out;
    out.reserve(Items.size());
    for (const auto& s : Items)
        out.push_back(s->ItemFoSave());
    return out;
}

// A name missing from the item table adds no record, so the result can be shorter than the input
// and positions need not match.
std::vector<SavePlayerItems>
PlayerItemsColection::ItemFoSave(const std::vector<std::pair<std::string, int>>& namesAndCounts) {
    std::vector<SavePlayerItems> out;
    for (const auto& [name, count] : namesAndCounts) {
        MyDebug::Log(name);
        auto one = ItemFoSave(std::string_view(name), count);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

// Builds one record at full durability from the item table alone, whether or not the player holds
// the item. The count is not split by the stack limit.
std::vector<SavePlayerItems> PlayerItemsColection::ItemFoSave(std::string_view itemName, int count) {
    const ItemTemplate* item = ParseObjects::instance().items()->GetTemplate(itemName);
    if (!item) {
        MyDebug::Log("ItemTemplate is null" + std::string(itemName));
        return {};
    }
    return {SavePlayerItems(item->itemId, 0, count, item->durability())};
}

// Finds the name for the id and leaves the record to the version above, so both build it the same
// way; an unknown id gives an empty list.
std::vector<SavePlayerItems> PlayerItemsColection::ItemFoSave(int itemId, int count) {
    const ItemTemplate* item = ParseObjects::instance().items()->GetTemplate(itemId);
    return item ? ItemFoSave(std::string_view(item->itemName), count) : std::vector<SavePlayerItems>{};
}
