/*
 * Shows one ingredient of a recipe and turns its clicks into requests to the craft screen.
 * SetIngredient stores the line, then fills in name, icon and buy button, then the held and needed
 * counts. The stored line and item template are reused by later count updates and clicks.
 */
#include "hud/PanelCraftIngredientTemplate.h"

#include "core/ParseObjects.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "hud/CraftScreenLink.h"
#include "base/ItemCollection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include <string>

void PanelCraftIngredientTemplate::SetIngredient(const Ingredients* line, std::int16_t mul) {
    // Rows are reused, and Hide may have switched this one off.
    gameObject().setActive(true);
    // Just the pointer is kept, so the recipe that owns the line must outlive its use here.
    ingredient = line;
    UpdateTemplate();
    UpdateCount(mul);
}

void PanelCraftIngredientTemplate::UpdateTemplate() {
    if (!ingredient) return;
    auto table = ParseObjects::instance().items();
    itemTemplate = table ? table->GetTemplate(ingredient->item_name) : nullptr;
    if (itemTemplate) {
        if (engine::Text* t = textName.get()) t->setText(itemTemplate->GetNameLocalization());
        if (engine::UiImage* icon = imgIcon.get())
            icon->setSprite(engine::Sprite::fromImage(itemTemplate->itemName, itemTemplate->GetIcon()));
    }
    bool canBuy = ItemScreenActions::Current().ShopHasItem(ingredient->item_name);
    // With unlocks enabled, being sold is not enough: the item also needs a catalogue level of at
    // least 1.
    if (canBuy && ItemUnlockManager::isUnlocksEnabled()) {
        const ItemTemplate* linked = ingredient->getTemplate();
        canBuy = linked && ItemUnlockManager::Instance().GetCatalogLevel(*linked) > 0;
    }
    if (engine::Button* b = BtnBuy.get()) b->setInteractable(canBuy);
}

void PanelCraftIngredientTemplate::UpdateCount(std::int16_t mul) {
    multiply = mul;
    if (!ingredient) return;
    const int have = MyPlayer::instance().items.GetItemCountByTemplateId(ingredient->item_name);
    // The product is taken in long long because the multiplier can reach 32767; 100000 pieces at
    // that multiplier would overflow a 32-bit int.
    const long long need = static_cast<long long>(ingredient->item_count) * mul;
    if (engine::Text* t = textCount.get()) {
        t->setText(std::to_string(have) + "/" + std::to_string(need));
        // Holding 3 with 2 needed at multiplier 2 reads "3/4" in kShort; holding exactly 4 reads
        // "4/4" in white.
        t->setColour(have < need ? kShort : glm::vec4(1));
    }
}

void PanelCraftIngredientTemplate::Hide() {
    if (engine::UiImage* icon = imgIcon.get()) icon->setSprite(nullptr);
    gameObject().setActive(false);
}

void PanelCraftIngredientTemplate::ClickItem() {
    // An ingredient missing from the item table has no template, and clicking it does nothing.
    if (panelCraft && itemTemplate) panelCraft->FindRecipe(itemTemplate);
}

void PanelCraftIngredientTemplate::ClickBuyItem() {
    if (panelCraft && ingredient) panelCraft->BuyItem(ingredient->item_name.c_str(), 1);
}
