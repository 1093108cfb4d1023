/*
 * Connects item screens to the shop: it looks up the entry that sells an item, describes it as an
 * offer and buys it by the offer's id.
 */
#include "economy/ShopItemScreenActions.h"

#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/ShopCollection.h"
#include "economy/ShopPurchase.h"
#include "base/ItemTemplate.h"

void ShopItemScreenActions::OpenCoinShop() {
    if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
}

bool ShopItemScreenActions::ShopHasItem(std::string_view itemName) const {
    return ShopCollection::Shared()->HasItem(itemName);
}

std::optional<ShopItemOffer> ShopItemScreenActions::ShopOfferFor(std::string_view itemName) const {
    // The entry stays valid after the temporary pointer is gone, because the shared cache still
    // holds the catalogue.
    const ShopTemplate* entry = ShopCollection::Shared()->GetTemplateWithItem(itemName);
    if (!entry) return std::nullopt;
    ShopItemOffer offer;
    offer.id = entry->name;
    offer.count = entry->GetCount();
    offer.cost = float(ShopPurchase::Price(*entry).cost);
    offer.description = entry->GetItemDescription();
    // An entry without a single item leaves the offer's icon at its default.
    if (const ItemTemplate* item = entry->SingleItem()) offer.icon = item->GetIcon();
    return offer;
}

// Finds the entry again by id and passes on neither the offer's cost nor its count; an unknown id
// buys nothing.
void ShopItemScreenActions::BuyShopItem(const ShopItemOffer& offer, std::string_view place) {
    if (const ShopTemplate* entry = ShopCollection::Shared()->GetTemplate(offer.id))
        ShopPurchase::BuyForGold(*entry, EconomyServices::Get().rewards, place);
}
