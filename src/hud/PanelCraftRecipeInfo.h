/*
 * Declares the product card, whose widgets and neighbouring panels are optional links that the
 * methods test before use.
 */
#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

class CraftScreenLink;
class ItemTemplate;
class PanelCraftInfo;
class RecipeTemplate;

/// The product card of the recipe view.
class PanelCraftRecipeInfo : public engine::Component {
public:
    // A plain pointer that this class does not own; ClickBuyItem does nothing while it is null.
    CraftScreenLink* panelBuyItem = nullptr;
    engine::Ref<PanelCraftInfo> craftInfo;
    engine::Ref<engine::Text> textName, textInfo;
    engine::Ref<engine::UiImage> imgIcon, imgCount;
    engine::Ref<engine::Text> textCount;
    engine::Ref<engine::Button> BtnBuy;
    // Null until Show first receives an item, and UpdateCount and ClickBuyItem do nothing until
    // then.
    const ItemTemplate* selectItem = nullptr;

    void Show(const ItemTemplate* item);
    void Show(const RecipeTemplate* recipe);
    void ShowNeedType();
    void ShowInfo();
    void HideInfo();
    void ShowHint(int unlockedCount, int lockedCount, const std::string& place);
    void UpdateCount();
    void ClickBuyItem();
    void OnDisable() override;
};
