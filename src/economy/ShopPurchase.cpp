/*
 * Sells a catalogue entry for gold in one pass: it quotes the price, gathers the goods, adds the
 * bonus extras, checks the room, then takes the gold and hands the goods to the reward window.
 * Each refusal returns before the balance changes, so a failed purchase costs nothing.
 */
#include "economy/ShopPurchase.h"

#include "economy/EssencesBonusManager.h"
#include "base/PayoutSession.h"
#include "base/PlayerActionLog.h"
#include "economy/RewardPanel.h"
#include "economy/SalesChecker.h"
#include "items/Balance.h"
#include "base/PlayerActionLog.h"
#include "services/Analytics.h"

ShopPurchase::Quote ShopPurchase::Price(const ShopTemplate& entry) {
    Quote q{int(entry.cost), 0};
    // Without a sales checker the quote stays at the list price, cut to whole gold, with no extra.
    if (const SalesChecker* sales = SalesChecker::Instance())
        sales->GetCurrentCostAmount(entry, q.cost, q.addAmount);
    return q;
}

Goods ShopPurchase::GoodsOf(const ShopTemplate& entry, const Quote& quote) {
    Goods goods = entry.GetGoods();
    // An entry of money or pets alone has no item to raise, so the extra is dropped. A first item
    // of 5 with an extra of 2 pays 7.
    if (quote.addAmount > 0 && !goods.items.empty()) goods.items.front().amount += quote.addAmount;
    return goods;
}

ShopPurchase::Result ShopPurchase::BuyForGold(const ShopTemplate& entry, RewardPanel& rewards, std::string_view place) {
    if (entry.currency != Currency::GOLD) return Result::NotForGold;
    // Quoted once, so the gold check, the extra goods and the deduction all use the same sale.
    const Quote quote = Price(entry);
    if (Balance::golds() < float(quote.cost)) return Result::NotEnoughGold;
    Goods goods = GoodsOf(entry, quote);
    if (const EssencesBonusManager* bonus = EssencesBonusManager::Instance()) {
        ShopTemplate withExtras =
            bonus->CheckForBonus(&goods.items, &goods.money, &goods.pets, EssenceSourceEnum::shop);
        goods = {std::move(withExtras.items), std::move(withExtras.money), std::move(withExtras.pet)};
    }
    // The room check counts everything the window will pay: the sale's extra and the bonuses.
    if (!PayoutSession::Current().HasRoom(goods.items)) return Result::NoRoom;
    // Must stay below the room check: taken earlier, the gold would be gone when NoRoom is
    // returned.
    Balance::golds(Balance::golds() - float(quote.cost));
    // The second component is the world z, which is why xz.y goes into .z below.
    const glm::vec2 xz = PayoutSession::Current().PlayerXZ();
    PlayerActionLog::Current().AddAction({.kind = PlayerAction::Kind::Spend,
                                          .what = "Gold",
                                          .amount = float(quote.cost),
                                          .from = PlayerAction::From::Shop,
                                          .fromName = "Gold",
                                          .x = xz.x,
                                          .z = xz.y,
                                          .whatKind = PlayerAction::What::Currency});
    rewards.Show(goods, Currency::GOLD, {PlayerAction::From::Shop, {}});
    Analytics::Current().ResourceEvent(&entry.name, place);
    return Result::Bought;
}
