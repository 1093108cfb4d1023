/*
 * Runs the purchase dialog around one stored shop offer. ClickItem fetches the offer, fills the
 * texts and opens the dialog; BuyItem then spends that same stored offer, and AddGold leads to the
 * coin shop instead.
 */
#include "hud/PanelCraftBuyItem.h"

#include "items/Balance.h"
#include "hud/PanelCraft.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"

#include <charconv>

std::string PanelCraftBuyItem::CostText(float cost) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, cost);
    // to_chars writes no terminating zero, so the string is built from the range. A cost of 2.5
    // gives "2.5" and 3 gives "3".
    return error == std::errc{} ? std::string(buffer, end) : std::string();
}

void PanelCraftBuyItem::ClickItem(const std::string& itemName, int /*needCount*/) {
    shopTemplate = ItemScreenActions::Current().ShopOfferFor(itemName);
    // The buy buttons are live only for items the shop sells; a shop that changed its mind
    // since leaves the dialog shut rather than offering nothing.
    if (!shopTemplate) return;
    const ShopItemOffer& offer = *shopTemplate;
    if (engine::UiImage* i = itemIcon.get()) i->setSprite(engine::Sprite::fromImage(offer.id, offer.icon));
    if (engine::Text* t = itemCount.get()) t->setText("x " + std::to_string(offer.count));
    if (engine::Text* t = itemCost.get()) t->setText(CostText(offer.cost));
    if (engine::Text* t = itemInfo.get()) t->setText(offer.description);
    // A cost equal to the gold held still counts as affordable. Either the buy button or the
    // add-gold pair is shown, never both.
    const bool affordable = offer.cost <= Balance::golds();
    if (btnBuyItem) btnBuyItem->setActive(affordable);
    if (btnAddGold) btnAddGold->setActive(!affordable);
    if (textMoreGold) textMoreGold->setActive(!affordable);
    Show();
}

void PanelCraftBuyItem::BuyItem() {
    if (shopTemplate) ItemScreenActions::Current().BuyShopItem(*shopTemplate, "Craft");
    // The screen is refreshed and the dialog closed whatever came of the purchase.
    if (PanelCraft* screen = craft.get()) screen->UpdatePage();
    Hide();
}

void PanelCraftBuyItem::AddGold() {
    ItemScreenActions::Current().OpenCoinShop();
    Hide();
}

void PanelCraftBuyItem::Show() {
    gameObject().setActive(true);
}

void PanelCraftBuyItem::Hide() {
    gameObject().setActive(false);
}
