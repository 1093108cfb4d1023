/*
 * Draws the cells on both sides of the chest screen and turns a tap into a move of the stack
 * shown. SetTemplate notes which stack the cell stands for and draws it; HideIcon forgets it, so a
 * tap on an empty cell does nothing. The left cell finds its stack again by id at the tap, whereas
 * the right one holds a plain pointer and must be refilled whenever the chest's stacks change.
 */
#include "hud/PanelPlayerChestSlots.h"

#include "core/ParseObjects.h"
#include "engine/ui/Sprite.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/PanelPlayerChest.h"
#include "base/PlayerItemsTemplate.h"
#include "base/SavePlayerItems.h"
#include "player/MyPlayer.h"

namespace {

// The drawing both kinds of cell share.
void draw(SlotTemplate& cell, const ItemTemplate* item, int count, int durability, bool equipped) {
    if (item) {
        cell.SetSprite(engine::Sprite::fromImage(item->itemName, item->GetIcon()));
        // Only equippable items that do not stack show wear; one with a max_stack of 20 shows its
        // count instead.
        if (item->is_for_equip() && item->max_stack == 1)
            cell.SetDurability(float(durability), float(item->durability()));
        else
            cell.SetCount(count);
    } else {
        // An item without a template still shows its count.
        cell.SetCount(count);
    }
    cell.SetIsEqiped(equipped);
    cell.SetBtnInteractable(true);
}

} // namespace

void PanelPlayerChestLeftSlotTemplate::SetTemplate(PlayerItemsTemplate* val) {
    if (!val) {
        HideIcon();
        return;
    }
    myItemId = val->itemObjectId;
    myItemInfo = val->itemInfo;
    draw(*this, val->itemInfo, val->itemCount, val->itemDurability, val->isEquipped);
}

void PanelPlayerChestLeftSlotTemplate::HideIcon() {
    SlotTemplate::HideIcon();
    SetBtnInteractable(false);
    if (imgIcon) imgIcon->setSprite(nullptr);
    myItemId.reset();
    myItemInfo = nullptr;
}

void PanelPlayerChestLeftSlotTemplate::BtnClick() {
    if (!myItemId || !panelPlayerChest) return;
    // The item is compared as well as the id, so an id that now leads to another item moves
    // nothing.
    PlayerItemsTemplate* stack = MyPlayer::instance().items.GetItemById(*myItemId);
    if (stack && stack->itemInfo == myItemInfo) panelPlayerChest->ToChest(stack);
}

void PanelPlayerChestRightSlotTemplate::SetTemplate(SavePlayerItems* val) {
    if (!val) {
        HideIcon();
        return;
    }
    myItem = val;
    auto table = ParseObjects::instance().items();
    draw(*this, table ? table->GetTemplate(val->itemTemplateId) : nullptr, val->itemCount,
         val->itemDurability, val->isEquipped);
}

void PanelPlayerChestRightSlotTemplate::HideIcon() {
    SlotTemplate::HideIcon();
    SetBtnInteractable(false);
    myItem = nullptr;
}

void PanelPlayerChestRightSlotTemplate::BtnClick() {
    if (myItem && panelPlayerChest) panelPlayerChest->ToInventory(myItem);
}
