#pragma once

#include "base/ShopGoods.h"
#include "base/PlayerActionLog.h"

#include <string>
#include <vector>

class ShopTemplate;

/// Where a payment comes from, as its get records name it.
struct PayoutFrom {
    PlayerAction::From from = PlayerAction::From::None;
    std::string name;
};

/// The single payout path: money to the wallet (written once), items to the inventory, creatures
/// to the owned ones; while an island is loaded, one get record per good in the action log and
/// a slot save after the payment.
class BuyHelper {
public:
    /// Pays the goods; any list may be none. False when a creature good could not be granted
    /// (the rest is paid).
    static bool Buy(const std::vector<ShopTemplateActionsItems>* items,
                    const std::vector<ShopTemplateActionsMoney>* moneys,
                    const std::vector<ShopTemplateActionsPet>* pets, Currency curr, const PayoutFrom& from);
    static bool Buy(const Goods& goods, Currency curr, const PayoutFrom& from) {
        return Buy(&goods.items, &goods.money, &goods.pets, curr, from);
    }
    /// Credits a container of goods (money, items, creatures) without records and without a save.
    static void Buy(const ShopTemplate& container);
};
