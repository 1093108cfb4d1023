/*
 * Sells a fixed pack from a menu window. The window polls the store until it has a price, BuyOffer
 * starts the purchase, and the panel closes when EventBuyItem names the pack. Granting is
 * separate: Grant passes the contents to the reward window and logs the purchase, without needing
 * this window.
 */
#include "economy/MenuOffer.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "economy/EconomyServices.h"
#include "services/Analytics.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {
MenuOffer* g_menuOffer = nullptr;
}

Goods MenuOfferPack::Contents() {
    Goods g;
    g.items.emplace_back("CrystallSword", 1, false);
    g.money.emplace_back("Gold", Currency::GOLD, 1000, false);
    g.money.emplace_back("Crystall_egg", Currency::CRYSTAL_EGG, 300, false);
    g.pets.emplace_back("Lion", NPCColorEnum::NORMAL, false);
    return g;
}

void MenuOfferPack::Grant(RewardPanel& rewards) {
    rewards.Show(Contents(), Currency::REAL, {PlayerAction::From::Offer, std::string(kProduct)});
    Analytics::Current().LogEvent("Purchases", "Inapp", kProduct);
}

// Empty when the pack is unknown or unavailable, which Update takes as still loading. Rounding to
// whole cents hides float error: 4.99 becomes 499. Adding 100 and dropping the first digit keeps
// the leading zero, so 5.05 gives 105 and then "05".
std::string MenuOfferPack::PriceText(const LocalStore& store) {
    const StoreItem* item = store.Product(std::string(kProduct));
    if (!item || !item->available) return {};
    const long cents = std::lround(double(item->price) * 100);
    return std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
}

MenuOffer* MenuOffer::Instance() {
    return g_menuOffer;
}

void MenuOffer::Awake() {
    g_menuOffer = this;
}

void MenuOffer::Start() {
    Events::instance().AddListener<EventBuyItem>(this, &MenuOffer::BuyItemListener);
}

void MenuOffer::OnDestroy() {
    // Matches the registration in Start, so no event reaches a destroyed window.
    Events::instance().RemoveListener<EventBuyItem>(this, &MenuOffer::BuyItemListener);
    if (g_menuOffer == this) g_menuOffer = nullptr;
}

void MenuOffer::Update() {
    if (isInit || !OfferCost) return;
    const std::string price = MenuOfferPack::PriceText(EconomyServices::Get().store);
    OfferCost->setText(price.empty() ? Localization::GetText("#Loading") : price);
    // Polling ends with the first real price; until then each frame asks the store again.
    isInit = !price.empty();
}

void MenuOffer::Open() {
    if (engine::GameObject* p = Panel.get()) p->setActive(true);
}

// Leaves the panel open, as the purchase may still fail.
void MenuOffer::BuyOffer() {
    EconomyServices::Get().store.StartPurchase(std::string(MenuOfferPack::kProduct));
}

void MenuOffer::CloseOffer() {
    if (engine::GameObject* p = Panel.get()) p->setActive(false);
}

// The pack itself is granted by the store's listener, exactly once per completed purchase,
// also when the completion comes after a restart; the window only closes.
void MenuOffer::BuyItemListener(const EventBuyItem& e) {
    // The event is raised for every product granted, so others must be ignored.
    if (e.name == MenuOfferPack::kProduct) CloseOffer();
}
