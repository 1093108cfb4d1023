/*
 * Fills one entry of the choice list and passes the player's choice on. SetItem stores the item
 * and shows its icon, worn state and durability or count; BtnClick later hands the stored item, or
 * null after Clear, to the panel.
 */
#include "player/PanelPlayerSlotTemplate.h"

#include "player/PanelPlayer.h"

#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/ui/Toggle.h"

void PanelPlayerSlotTemplate::setToggle(bool on) {
    // Listeners are not told, so showing the worn state is not taken for a choice by the player.
    if (engine::Toggle* t = thisToogle()) t->setIsOnWithoutNotify(on);
}

void PanelPlayerSlotTemplate::SetItem(PlayerItemsTemplate* item) {
    myItem = item;
    if (!item || !item->itemInfo) return Clear();
    const ItemTemplate& t = *item->itemInfo;
    SetToogleInteractable(true);
    setToggle(item->isEquipped);
    SetSprite(engine::Sprite::fromImage(t.itemName, t.GetIcon()));
    // Wearable but stackable items, say with a max_stack of 20, still show their count.
    if (t.is_for_equip() && t.max_stack == 1)
        SetDurability(float(item->itemDurability), float(t.durability()));
    else
        SetCount(item->itemCount);
}

void PanelPlayerSlotTemplate::Clear() {
    HideIcon();
    SetToogleInteractable(false);
    setToggle(false);
    myItem = nullptr;
}

void PanelPlayerSlotTemplate::BtnClick() {
    engine::Toggle* t = thisToogle();
    PanelPlayer* p = panelPlayer.get();
    if (t && t->isOn() && p && !p->isFilling) p->SelectItem(myItem);
}

void PanelPlayerSlotTemplate::PlayerButtonClick() {
    if (engine::Toggle* t = thisToogle()) t->setIsOn(true);
}
