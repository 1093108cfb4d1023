/*
 * Turns item counts into stack changes on the inventory. CheckAddItem predicts with
 * NewStacksNeeded what AddItem will do, so both must fill stacks by the same rule. AddItem itself
 * tests no capacity; ReceiveItems asks first and turns what does not fit into a dropped bag. The
 * id pool is changed together with the list: an id is drawn for each new stack and freed with each
 * deleted one.
 */
#include "items/ItemStacking.h"

#include "base/ItemCollection.h"
#include "items/ItemObjectIds.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "items/PlayerItemsColection.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"

#include <algorithm>

// With a limit of 10, stacks of 7 and 10 and a count of 25, 3 go into the first stack and 22
// remain, which need 3 new stacks.
int ItemStacking::NewStacksNeeded(const PlayerItemsColection& items, const ItemTemplate& item, int count) {
    const int limit = item.stackLimit();
    for (const auto& s : items.Items) {
        if (count <= 0) break;
        if (s->itemInfo != &item) continue;
        // A stack already above the limit takes 0 instead of a negative amount. The break above
        // keeps count positive here, as clamp needs its upper bound not below its lower one.
        count -= std::clamp(limit - s->itemCount, 0, count);
    }
    if (count <= 0) return 0;
    return count / limit + (count % limit ? 1 : 0);
}

bool ItemStacking::CheckAddItem(const PlayerItemsColection& items, int bagSize, const ItemTemplate& item,
                                int count) {
    // Summed in 64 bits so that a huge count cannot overflow the comparison.
    const long long needed = static_cast<long long>(items.Items.size()) + NewStacksNeeded(items, item, count);
    return needed <= bagSize;
}

std::vector<PlayerItemsTemplate*> ItemStacking::AddItem(PlayerItemsColection& items, ItemObjectIds& ids,
                                                        const ItemTemplate& item, int count) {
    std::vector<PlayerItemsTemplate*> touched;
    const int limit = item.stackLimit();
    // The stacks are collected first: a message handler may change the list while we pour.
    std::vector<PlayerItemsTemplate*> existing;
    for (const auto& s : items.Items)
        if (s->itemInfo == &item) existing.push_back(s.get());
    for (PlayerItemsTemplate* s : existing) {
        if (count <= 0) break;
        const int take = std::clamp(limit - s->itemCount, 0, count);
        // Full stacks are left out, so they get no update and are not reported as touched.
        if (take == 0) continue;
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

bool ItemStacking::DeleteItem(PlayerItemsColection& items, ItemObjectIds& ids, std::string_view itemName,
                              int count) {
    std::vector<PlayerItemsTemplate*> stacks = items.GetItemsWithName(itemName);
    // The sort is stable, so stacks that RemoveBefore ranks equal are used up in list order.
    std::stable_sort(stacks.begin(), stacks.end(),
                     [](const PlayerItemsTemplate* a, const PlayerItemsTemplate* b) {
                         return PlayerItemsTemplate::RemoveBefore(*a, *b);
                     });
    for (PlayerItemsTemplate* s : stacks) {
        if (count <= 0) return true;
        // Removing 5 from stacks of 3 and 8 deletes the first and leaves 6 in the second.
        if (s->itemCount <= count) {
            count -= s->itemCount;
            // The id is read from the stack, so it must be freed before the stack is deleted.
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

std::vector<SavePlayerItems> ItemStacking::ReceiveItems(PlayerItemsColection& items, ItemObjectIds& ids,
                                                        int bagSize,
                                                        const std::vector<SavePlayerItems>* records,
                                                        bool ignoreProgress) {
    std::vector<SavePlayerItems> overflow;
    if (!records) return overflow;
    // A copy: the list may belong to a bag that a message handler changes while we add.
    const std::vector<SavePlayerItems> list = *records;
    auto table = ParseObjects::instance().items();
    for (const SavePlayerItems& record : list) {
        const ItemTemplate* item = table->GetTemplate(record.itemTemplateId);
        // Each record is tested against the inventory as the earlier ones left it, so a small
        // record can still fit after a large one was refused.
        if (item && record.itemCount > 0 && CheckAddItem(items, bagSize, *item, record.itemCount)) {
            const std::size_t before = items.Items.size();
            auto touched = AddItem(items, ids, *item, record.itemCount);
            // Durability is carried over only when this record made exactly one new stack; a piece
            // poured into an existing stack must not change that stack's wear. A negative value
            // leaves the new stack as created, and a value above the item's full durability is cut
            // to it.
            if (record.itemCount == 1 && item->is_for_equip() && touched.size() == 1 &&
                items.Items.size() == before + 1 && record.itemDurability >= 0)
                items.UpdateItemDurability(touched[0], std::min(record.itemDurability, item->durability()));
        } else if (item && record.itemCount > 0) {
            overflow.push_back(record);
        } else if (!item) {
            engine::Log::warning("received item {} is not in the item table; it is left out",
                                 record.itemTemplateId);
        }
        if (!ignoreProgress) ItemUnlockManager::Instance().Obtain(record.itemTemplateId, record.itemCount);
    }
    if (!overflow.empty()) {
        // Kind 3 of the drop bags: a bag the game drops by itself.
        WorldEvents::PlayerDropItem(&overflow, DropBoxDropType{3});
        WorldEvents::SystemMsg(Localization::GetText("#InventoryIsFull"), "");
    }
    return overflow;
}

// Conflicting stacks come off before the new one goes on, so two stacks never hold the same slot
// in between. A null stack or one without item data changes nothing.
void ItemStacking::EquipItem(PlayerItemsColection& items, PlayerItemsTemplate* stack, bool equip) {
    if (!stack || !stack->itemInfo) return;
    const EquipedSlot slot = stack->itemInfo->slot;
    auto takeOff = [&](EquipedSlot s) {
        // The stack itself is spared here and gets its one update at the end.
        for (PlayerItemsTemplate* worn : items.GetItemsEqip({s}))
            if (worn != stack) items.UpdateItemEquipped(worn, false);
    };
    takeOff(slot);
    // A two-handed item needs both arm slots free; the next test is the converse, where either arm
    // slot ends a two-handed hold.
    if (equip && slot == EquipedSlot::BothArm) {
        takeOff(EquipedSlot::RightArm);
        takeOff(EquipedSlot::LeftArm);
    }
    if (equip && (slot == EquipedSlot::LeftArm || slot == EquipedSlot::RightArm))
        takeOff(EquipedSlot::BothArm);
    items.UpdateItemEquipped(stack, equip);
}
