/*
 * Shows one quick slot and writes what it shows back to the player's slot array. ShowPlayerSlot
 * goes from the array to the cell, while SetItem and HideIcon change the cell and the array
 * together. From SetItem until HideIcon the cell listens for four item events: count and
 * durability changes redraw the value, an equip change redraws the mark, and a deletion empties
 * the cell.
 */
#include "hud/PanelInventoryFastSlotTemplate.h"

#include "core/Events.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

// The bus is given this cell as the listener, so the cell must be taken off before it is gone, or
// a later event would reach a destroyed object.
PanelInventoryFastSlotTemplate::~PanelInventoryFastSlotTemplate() {
    listen(false);
}

// Both branches must name the same handlers; one added but not removed would go on being called
// after the cell is emptied.
void PanelInventoryFastSlotTemplate::listen(bool on) {
    Events& bus = Events::instance();
    if (on) {
        bus.AddListener(this, &PanelInventoryFastSlotTemplate::ActionItemUpdateCount);
        bus.AddListener(this, &PanelInventoryFastSlotTemplate::ActionItemUpdateDurability);
        bus.AddListener(this, &PanelInventoryFastSlotTemplate::ActionItemDelete);
        bus.AddListener(this, &PanelInventoryFastSlotTemplate::ActionItemEqip);
    } else {
        bus.RemoveListener(this, &PanelInventoryFastSlotTemplate::ActionItemUpdateCount);
        bus.RemoveListener(this, &PanelInventoryFastSlotTemplate::ActionItemUpdateDurability);
        bus.RemoveListener(this, &PanelInventoryFastSlotTemplate::ActionItemDelete);
        bus.RemoveListener(this, &PanelInventoryFastSlotTemplate::ActionItemEqip);
    }
}

// Stacks are matched by itemObjectId rather than by address, and an empty cell matches nothing, so
// events about other stacks are ignored.
bool PanelInventoryFastSlotTemplate::mine(const PlayerItemsTemplate* stack) const {
    return stack && itemTemplate && stack->itemObjectId == itemTemplate->itemObjectId;
}

void PanelInventoryFastSlotTemplate::SetItem(PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    itemTemplate = stack;
    FastItems& fast = MyPlayer::instance().fastItems;
    // With a slotId outside the array the stack is still drawn, but no slot records it.
    if (slotId >= 0 && slotId < int(fast.size())) fast[std::size_t(slotId)] = stack->itemObjectId;
    const ItemTemplate* item = stack->itemInfo;
    SetSprite(engine::Sprite::fromImage(item->itemName, item->GetIcon()));
    UpdateValue();
    SetBtnInteractable(true);
    SetToogleInteractable(true);
    UpdateIsEqiped();
    listen(true);
}

void PanelInventoryFastSlotTemplate::HideIcon() {
    SlotTemplate::HideIcon();
    SetToogleInteractable(false);
    itemTemplate = nullptr;
    FastItems& fast = MyPlayer::instance().fastItems;
    // Zero marks an empty slot; ShowPlayerSlot tests for that value.
    if (slotId >= 0 && slotId < int(fast.size())) fast[std::size_t(slotId)] = 0;
    listen(false);
}

void PanelInventoryFastSlotTemplate::UpdateValue() {
    if (!itemTemplate || !itemTemplate->itemInfo) return;
    const ItemTemplate* item = itemTemplate->itemInfo;
    // An equippable item that cannot stack shows its wear, as its count would say little. With
    // durability 40 out of 100 it calls SetDurability(40, 100), while a stack of 12 bandages calls
    // SetCount(12).
    if (item->is_for_equip() && item->max_stack == 1)
        SetDurability(float(itemTemplate->itemDurability), float(item->durability()));
    else
        SetCount(itemTemplate->itemCount);
}

void PanelInventoryFastSlotTemplate::UpdateIsEqiped() {
    SetIsEqiped(itemTemplate && itemTemplate->isEquipped);
}

void PanelInventoryFastSlotTemplate::ActionItemUpdateCount(const EventItemUpdateCount& e) {
    if (mine(e.item)) UpdateValue();
}

void PanelInventoryFastSlotTemplate::ActionItemUpdateDurability(const EventItemUpdateDurability& e) {
    if (mine(e.item)) UpdateValue();
}

void PanelInventoryFastSlotTemplate::ActionItemDelete(const EventItemDelete& e) {
    if (mine(e.item)) HideIcon();
}

void PanelInventoryFastSlotTemplate::ActionItemEqip(const EventItemEqip& e) {
    if (mine(e.item)) UpdateIsEqiped();
}

// The array is read at index, but SetItem and HideIcon write at the cell's own slotId, so the two
// must agree. Both bars ensure this by filing each cell under its slotId. The index is not checked
// here and must lie within fastItems.
void PanelInventoryFastSlotTemplate::ShowPlayerSlot(PanelInventoryFastSlotTemplate* cell, std::size_t index) {
    if (!cell) return;
    MyPlayer& player = MyPlayer::instance();
    const int id = player.fastItems[index];
    if (id != 0)
        cell->SetItem(player.items.GetItemById(id));
    else
        cell->HideIcon();
}
