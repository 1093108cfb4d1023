/*
 * Draws one stack in a grid cell and turns toggles and drags into selections on the inventory
 * screen. Starting a drag selects the stack, raises the screen's isDraggingItem and shows the
 * shared picture, which then follows the pointer. The quick-slot cells read that flag when
 * something is dropped on them, and the row assigns the selected stack.
 */
#include "hud/PanelInventoySlotTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "base/ItemTemplate.h"
#include "hud/PanelInventory.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"

void PanelInventoySlotTemplate::SetTemplate(PlayerItemsTemplate* stack) {
    if (!stack) {
        HideIcon();
        return;
    }
    myItem = stack;
    itemObjectId = stack->itemObjectId;
    SetToogleInteractable(true);
    // A stack without item data gets no icon, but its count is shown and it can still be selected.
    if (const ItemTemplate* item = stack->itemInfo) {
        SetSprite(engine::Sprite::fromImage(item->itemName, item->GetIcon()));
        if (item->is_for_equip() && item->max_stack == 1)
            SetDurability(float(stack->itemDurability), float(item->durability()));
        else
            SetCount(stack->itemCount);
    } else {
        SetCount(stack->itemCount);
    }
    SetIsEqiped(stack->isEquipped);
}

void PanelInventoySlotTemplate::HideIcon() {
    itemObjectId = 0;
    SlotTemplate::HideIcon();
    SetToogleInteractable(false);
    // With myItem null, the cell ignores toggle changes and the start of a drag.
    myItem = nullptr;
}

void PanelInventoySlotTemplate::BtnClick(bool isOn) {
    PanelInventory* screen = panelInventory.get();
    if (!myItem || !screen) return;
    if (isOn)
        screen->SelectItem(myItem);
    else
        screen->UnSelectItem(myItem);
}

void PanelInventoySlotTemplate::onBeginDrag(engine::PointerEventData& e) {
    PanelInventory* screen = panelInventory.get();
    if (!myItem || !screen) return;
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    // Until tutorialQuest is set, only the item the tutorial singles out may be carried, the same
    // rule the quick-slot row applies to its taps. A stack without item data is refused as well.
    if (!tutorial.tutorialQuest && (!myItem->itemInfo || myItem->itemInfo->itemId != tutorial.SelectItemId))
        return;
    SetToogleIsOn(true);
    screen->isDraggingItem = true;
    // A drop assigns whatever the screen has selected, so the carried stack must be selected now;
    // the drag may have begun on a cell that was not toggled on.
    screen->SelectItem(myItem);
    // The cells share this picture, so each drag gives it the sprite of its own stack.
    if (engine::GameObject* fake = fakeItem.get()) {
        fake->setActive(true);
        fake->transform().setAsLastSibling();
        if (auto* img = fake->getComponent<engine::UiImage>())
            if (myItem->itemInfo)
                img->setSprite(
                    engine::Sprite::fromImage(myItem->itemInfo->itemName, myItem->itemInfo->GetIcon()));
        fake->transform().setPosition({e.position, 0});
    }
    // The cell's own icon dims while its stack is carried.
    if (engine::UiImage* icon = imgIcon.get()) icon->setColour({1, 1, 1, 0.5f});
}

void PanelInventoySlotTemplate::onDrag(engine::PointerEventData& e) {
    if (!myItem) return;
    // The picture is active only once onBeginDrag has accepted the drag, so a refused one moves
    // nothing.
    if (engine::GameObject* fake = fakeItem.get())
        if (fake->activeSelf()) fake->transform().setPosition({e.position, 0});
}

void PanelInventoySlotTemplate::onEndDrag(engine::PointerEventData&) {
    if (myItem)
        if (PanelInventory* screen = panelInventory.get()) screen->isDraggingItem = false;
    stopDragLook();
}

// A cell disabled in the middle of a drag puts the picture away and restores its icon at once,
// without waiting for the drag to end.
void PanelInventoySlotTemplate::OnDisable() {
    stopDragLook();
}

void PanelInventoySlotTemplate::stopDragLook() {
    if (engine::GameObject* fake = fakeItem.get()) fake->setActive(false);
    if (engine::UiImage* icon = imgIcon.get()) icon->setColour({1, 1, 1, 1});
}
