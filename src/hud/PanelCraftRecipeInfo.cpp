/*
 * Fills the product card with the chosen item's name, text, icon, owned count and buy button. Both
 * Show overloads end in the item one, which stores selectItem; the count, the purchase and the
 * calls to craftInfo then work from that stored item. ShowHint blanks the card instead and passes
 * the recipe counts on.
 */
#include "hud/PanelCraftRecipeInfo.h"

#include "core/ParseObjects.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "hud/CraftScreenLink.h"
#include "base/ItemCollection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraftInfo.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include <string>

void PanelCraftRecipeInfo::Show(const ItemTemplate* item) {
    // The shop has to carry the item and, while unlocks are enabled, its catalog level must be
    // above 0. A null item makes this false before anything is read from it.
    const bool canBuy =
        item && ItemScreenActions::Current().ShopHasItem(item->itemName) &&
        (!ItemUnlockManager::isUnlocksEnabled() || ItemUnlockManager::Instance().GetCatalogLevel(*item) > 0);
    if (engine::Button* b = BtnBuy.get()) b->setInteractable(canBuy);
    // A null item only disables the button; the texts, icon and selectItem stay as they were.
    if (!item) return;
    selectItem = item;
    if (engine::Text* t = textName.get()) t->setText(item->GetNameLocalization());
    if (engine::Text* t = textInfo.get())
        t->setText(item->is_for_equip()
                       ? item->GetStatsLocalization() + item->GetDurabilityLocalization()
                       : item->GetDescriptionLocalization() + item->GetActionsLocalization());
    if (engine::UiImage* icon = imgIcon.get()) {
        icon->setSprite(engine::Sprite::fromImage(item->itemName, item->GetIcon()));
        icon->gameObject().setActive(true);
    }
    UpdateCount();
}

void PanelCraftRecipeInfo::Show(const RecipeTemplate* recipe) {
    auto table = ParseObjects::instance().items();
    // The recipe's name doubles as the id of its product in the item table. A missing recipe or
    // table goes on as a null item.
    Show(recipe && table ? table->GetTemplate(recipe->recipe_name) : nullptr);
}

void PanelCraftRecipeInfo::UpdateCount() {
    if (!selectItem) return;
    const int total = MyPlayer::instance().items.GetItemCountByTemplateId(selectItem->itemName);
    // The badge is hidden at zero, though the text behind it is still set to "0".
    if (engine::UiImage* badge = imgCount.get()) badge->gameObject().setActive(total > 0);
    if (engine::Text* t = textCount.get()) t->setText(std::to_string(total));
}

void PanelCraftRecipeInfo::ShowNeedType() {
    if (PanelCraftInfo* info = craftInfo.get()) info->ShowNeedType(selectItem);
}

void PanelCraftRecipeInfo::ShowInfo() {
    if (PanelCraftInfo* info = craftInfo.get()) info->Show(selectItem);
}

void PanelCraftRecipeInfo::HideInfo() {
    if (PanelCraftInfo* info = craftInfo.get()) info->Hide();
}

void PanelCraftRecipeInfo::ClickBuyItem() {
    if (panelBuyItem && selectItem) panelBuyItem->BuyItem(selectItem->itemName.c_str(), 1);
}

void PanelCraftRecipeInfo::OnDisable() {
    // Lets go of the picture while the card is disabled; the next Show with an item sets it again.
    if (engine::UiImage* icon = imgIcon.get()) icon->setSprite(nullptr);
}

void PanelCraftRecipeInfo::ShowHint(int unlockedCount, int lockedCount, const std::string& place) {
    if (engine::Text* t = textName.get()) t->setText("");
    if (engine::Text* t = textInfo.get()) t->setText("");
    if (engine::UiImage* badge = imgCount.get()) badge->gameObject().setActive(false);
    if (engine::UiImage* icon = imgIcon.get()) icon->gameObject().setActive(false);
    if (engine::Button* b = BtnBuy.get()) b->setInteractable(false);
    if (PanelCraftInfo* info = craftInfo.get()) info->ShowHint(unlockedCount, lockedCount, place);
}
