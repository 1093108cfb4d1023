/*
 * Fills one catalogue cell from an item and its unlock records, and answers clicks on it.
 * SetTemplate keeps the item in myItem, which BtnClick later hands to the screen's hint window. A
 * null item goes through HideIcon, which clears myItem, so clicks on an empty cell do nothing.
 */
#include "hud/PanelCatalogSlotTemplate.h"

#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCatalog.h"
#include "hud/PanelCatalogHint.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

void PanelCatalogSlotTemplate::SetTemplate(const ItemTemplate* item) {
    if (!item) {
        HideIcon();
        return;
    }
    myItem = item;
    itemObjectId = item->itemId;
    SetToogleInteractable(false);
    SetSprite(engine::Sprite::fromImage(item->itemName, item->GetIcon()));
    ItemUnlockManager& unlocks = ItemUnlockManager::Instance();
    // A negative counter is shown as zero and hides the star block.
    const int count = std::max(0, unlocks.GetCounter(item));
    const bool known = unlocks.IsCatalogUnlock(item);
    SetCount(count);
    SetCount(known);
    if (starsBlock) starsBlock->setActive(count > 0);
    const int level = unlocks.GetCatalogLevel(*item);
    // Level 3 lights starts[0] to starts[2]; level 0 lights none and a level above 5 lights all
    // five.
    for (int i = 0; i < int(starts.size()); ++i)
        if (engine::GameObject* star = starts[std::size_t(i)].get()) star->setActive(i < level);
    SetIncognito(!known);
    SetIsEqiped(false);
}

void PanelCatalogSlotTemplate::HideIcon() {
    itemObjectId = 0;
    SlotTemplate::HideIcon();
    SetToogleInteractable(false);
    myItem = nullptr;
    // An empty cell shows no stars of the item it held before.
    if (starsBlock) starsBlock->setActive(false);
}

void PanelCatalogSlotTemplate::BtnClick(bool isOn) {
    if (!myItem || !ItemUnlockManager::Instance().IsCatalogUnlock(myItem)) return;
    PanelCatalog* screen = panelCatalog.get();
    if (!screen) return;
    PanelCatalogHint* hint = screen->hintWindow.get();
    if (!hint) return;
    if (!isOn) {
        hint->Hide();
        return;
    }
    const glm::vec3 at = transform().position();
    hint->Show(myItem, at.x, at.y);
}

void PanelCatalogSlotTemplate::OnDisable() {
    if (engine::UiImage* icon = imgIcon.get()) {
        // The tween goes first, or a running one could tint the icon again after the reset to
        // white.
        engine::Tweens::of(engine()).kill(icon);
        icon->setColour(glm::vec4(1));
    }
}
