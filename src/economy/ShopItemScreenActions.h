#pragma once

#include "items/ItemScreenActions.h"

/// The shop as the item screens reach it: whether it sells an item, the entry that does, and
/// the gold purchase of that entry from the craft screen's buy dialog.
class ShopItemScreenActions final : public ItemScreenActions {
public:
    /// The shop window at its gold packs page.
    void OpenCoinShop() override;
    bool ShopHasItem(std::string_view itemName) const override;
    std::optional<ShopItemOffer> ShopOfferFor(std::string_view itemName) const override;
    void BuyShopItem(const ShopItemOffer& offer, std::string_view place) override;
};
