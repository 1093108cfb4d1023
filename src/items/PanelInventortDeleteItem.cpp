/*
 * Holds the stack in question while the panel is open: Show stores it with its icon and count,
 * Hide forgets it, and the confirm click passes it to the player for deletion.
 */
#include "items/PanelInventortDeleteItem.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "items/ItemTemplate.h"
#include "items/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"

#include <string>

void PanelInventortDeleteItem::Show(PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    selectItem = stack;
    if (engine::UiImage* icon = imgIcon.get())
        icon->setSprite(engine::Sprite::fromImage(stack->itemInfo->itemName, stack->itemInfo->GetIcon()));
    if (engine::Text* t = textCount.get()) t->setText(std::to_string(stack->itemCount));
    gameObject().setActive(true);
}

void PanelInventortDeleteItem::Hide() {
    selectItem = nullptr;
    gameObject().setActive(false);
}

void PanelInventortDeleteItem::ClickBtnTrash() {
    // Hide clears selectItem, so the pointer has to be copied first.
    PlayerItemsTemplate* stack = selectItem;
    Hide();
    if (!stack) return;
    PlayerSounds::Current().DeleteItems();
    MyPlayer::instance().DeleteItem(stack);
}
