/*
 * Prices extra inventory cells and sells them for gold. BuyBag checks the bound and the wallet
 * before changing anything, then pays through Balance, grows the bag and reports the purchase to
 * analytics and the action log.
 */
#include "items/Bag.h"

#include "items/Balance.h"

#include "base/PlayerActionLog.h"
#include "base/PlayerScene.h"

#include "services/Analytics.h"

#include <climits>
#include <cstdint>
#include <string>

int Bag::cost() const {
    // 64-bit so a size past the bound still prices without overflow.
    const std::int64_t c = (std::int64_t(size) - MIN_SIZE) * COST;
    // Covers the starting size, where the product is 0, and smaller sizes, where it is negative.
    if (c <= 0) return 50;
    return c > INT_MAX ? INT_MAX : static_cast<int>(c);
}

bool Bag::BuyBag() {
    if (size >= MAX_SIZE) return false;
    // Read before the size grows, since the price depends on it.
    const int price = cost();
    if (Balance::golds() < float(price)) return false;
    Balance::golds(Balance::golds() - float(price));
    ++size;
    // Reports the size after the purchase.
    Analytics::Current().Purchase("New Inventory slot", std::to_string(size));
    const glm::vec3 at = PlayerScene::Current().position();
    PlayerActionLog::Current().AddAction({.kind = PlayerAction::Kind::Get,
                                          .from = PlayerAction::From::Shop,
                                          .x = at.x,
                                          .z = at.z,
                                          .whatKind = PlayerAction::What::InventorySlot,
                                          .with = "Gold",
                                          .withKind = PlayerAction::With::Currency});
    return true;
}
