#pragma once

#include "items/ItemScreenActions.h"

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <optional>
#include <string>

class PanelCraft;

/// The craft screen's small dialog that buys a missing item from the shop for gold.
class PanelCraftBuyItem : public engine::Component {
public:
    engine::Ref<engine::UiImage> itemIcon;
    engine::Ref<engine::Text> itemCount, itemCost, itemInfo;
    engine::Ref<engine::GameObject> btnBuyItem, btnAddGold, textMoreGold;
    std::optional<ShopItemOffer> shopTemplate;
    /// The screen it belongs to, refreshed after a purchase.
    engine::Ref<PanelCraft> craft;

    /// Offers the shop's entry for the item (the count asked for plays no part in the choice).
    void ClickItem(const std::string& itemName, int needCount);
    void BuyItem();
    void AddGold();
    void Show();
    void Hide();

    /// The cost in its shortest decimal form.
    static std::string CostText(float cost);
};
