#pragma once

/// The inventory's capacity in stacks; extra cells are bought for gold.
class Bag {
public:
    static constexpr int MIN_SIZE = 25; ///< a new game's bag
    static constexpr int COST = 100;
    static constexpr int MAX_SIZE = 10000; ///< a bound for sizes read from saves; far past any bag bought

    int size = MIN_SIZE;

    /// The next cell's price: 50 gold at the starting size, then 100, 200, 300 ...
    int cost() const;
    /// Buys one cell when the wallet holds the price and the bag is below `MAX_SIZE`; false (and
    /// nothing changed) otherwise.
    bool BuyBag();
    /// One more cell, free, up to `MAX_SIZE`.
    void AddNewCell() {
        if (size < MAX_SIZE) ++size;
    }
};
