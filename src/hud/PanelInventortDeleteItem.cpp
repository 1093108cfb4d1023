/*
 * Confirms the deletion of a whole stack. Show remembers the stack's id and item and displays its
 * icon and count; the confirm button finds the stack again through the player's items, closes the
 * question and deletes it.
 */
#include "hud/PanelInventortDeleteItem.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include <string>

void PanelInventortDeleteItem::Show(PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    selectItemId = stack->itemObjectId;
    selectItemInfo = stack->itemInfo;
    if (engine::UiImage* icon = imgIcon.get())
        icon->setSprite(engine::Sprite::fromImage(stack->itemInfo->itemName, stack->itemInfo->GetIcon()));
    if (engine::Text* t = textCount.get()) t->setText(std::to_string(stack->itemCount));
    gameObject().setActive(true);
}

void PanelInventortDeleteItem::Hide() {
    selectItemId.reset();
    selectItemInfo = nullptr;
    gameObject().setActive(false);
}

void PanelInventortDeleteItem::ClickBtnTrash() {
    MyPlayer& player = MyPlayer::instance();
    // A stack that went meanwhile, or whose id now names another item, is left alone.
    PlayerItemsTemplate* stack = selectItemId ? player.items.GetItemById(*selectItemId) : nullptr;
    if (stack && stack->itemInfo != selectItemInfo) stack = nullptr;
    // Hide clears the remembered id and item, so the lookup and comparison above have to come
    // first. The question closes even when no stack is left to delete.
    Hide();
    if (!stack) return;
    PlayerSounds::Current().DeleteItems();
    player.DeleteItem(stack);
}
