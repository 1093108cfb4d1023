#pragma once

/// The inventory's capacity in stacks; extra cells are bought for gold.
class Bag {
public:
    static constexpr int MIN_SIZE = 25; ///< a new game's bag
    static constexpr int COST = 100;

    int size = MIN_SIZE;

    /// The next cell's price: 50 gold at the starting size, then 100, 200, 300 ...
    int cost() const;
    /// Buys one cell when the wallet holds the price; false (and nothing changed) otherwise.
    bool BuyBag();
    /// One more cell, free.
    void AddNewCell() { ++size; }
};
