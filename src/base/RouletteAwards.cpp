/*
 * Builds and prints loot bags. Draw turns weighted tables into a bag by repeated independent
 * draws, AddAward appends one bag to another, and both go through AddItem and AddMoney, so equal
 * goods stay separate entries.
 */
#include "base/RouletteAwards.h"

void RouletteAwards::AddAward(const RouletteAwards& other) {
    // Copied first: a bag may be added to itself.
    const RouletteAwards copy = other;
    // Goods are rebuilt from name and amount alone, so their other members are not carried over;
    // adding a bag of two items to itself leaves four.
    for (const auto& i : copy.items)
        AddItem(i.name, i.amount);
    for (const auto& m : copy.moneys)
        AddMoney(m.currency, m.amount);
}

std::string RouletteAwards::ToString() const {
    std::string s;
    for (const auto& i : items)
        s += i.name + " - " + std::to_string(i.amount) + "\n";
    for (const auto& m : moneys)
        s += std::string(CurrencyName(m.currency)) + " " + std::to_string(m.amount) + "\n";
    return s;
}

RouletteAwards RouletteAwards::Draw(const std::vector<RouletteAwardsMoney>& money,
                                    const std::vector<RouletteAwardsItems>& itemEntries, int count,
                                    const RandomInt& random) {
    RouletteAwards bag;
    int total = 0;
    for (const auto& m : money)
        total += m.weight;
    for (const auto& i : itemEntries)
        total += i.weight;
    for (int n = 0; n < count; ++n) {
        // A total of 1 skips the generator, whose range would be 1 to 0; a total of 0 or less
        // gives r = 0 and draws nothing.
        int r = total == 1 ? 1 : (total > 1 ? random(1, total - 1) : 0);
        if (r < 1) continue;
        bool drawn = false;
        for (const auto& m : money) {
            // With money weight 3 and item weight 2, r = 4 drops to 1 here and then to -1 at the
            // item, which wins. An entry of weight 0 leaves r above 0 and cannot win.
            r -= m.weight;
            if (r <= 0) {
                bag.AddMoney(m.currency, m.amount);
                drawn = true;
                break;
            }
        }
        if (drawn) continue;
        for (const auto& i : itemEntries) {
            r -= i.weight;
            if (r <= 0) {
                bag.AddItem(i.name, i.amount);
                break;
            }
        }
    }
    return bag;
}
