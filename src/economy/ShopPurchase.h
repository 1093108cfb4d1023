#pragma once

#include <string_view>

#include "economy/ShopTemplate.h"

class RewardPanel;

/// A gold purchase of a catalogue entry at its current sale price.
class ShopPurchase {
public:
    enum class Result { Bought, NotForGold, NotEnoughGold, NoRoom };
    struct Quote {
        int cost = 0;      ///< the price in gold now
        int addAmount = 0; ///< what a bonus sale adds to the first item good
    };

    /// The entry's price and extra under the running sale; the list price without one.
    static Quote Price(const ShopTemplate& entry);
    /// The goods the purchase pays: the entry's, the sale's extra added to its first item good.
    static Goods GoodsOf(const ShopTemplate& entry, const Quote& quote);
    /// Takes the gold and queues the goods in the reward window, with the sale's extra and the
    /// running bonus events' extras, when the gold suffices and the inventory takes them all. A
    /// purchase is reported to analytics with the place it was made from ("Shop" or "Craft"),
    /// and the gold spent goes into the action log.
    static Result BuyForGold(const ShopTemplate& entry, RewardPanel& rewards, std::string_view place = "Shop");
};
