#pragma once

#include "base/ShopGoods.h"

#include <functional>
#include <string>
#include <vector>

/// A weighted item entry of a drop or prize table.
struct RouletteAwardsItems {
    static constexpr std::string_view xmlType = "add_item_roulette";
    std::string name;
    int amount = 0;
    int weight = 0;
    bool special = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
        f.attribute("special", self.special);
    }
};

/// A weighted money entry of a drop or prize table.
struct RouletteAwardsMoney {
    static constexpr std::string_view xmlType = "add_money_roulette";
    Currency currency = Currency::GOLD;
    int amount = 0;
    int weight = 0;
    bool special = false;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("currency", self.currency);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
        f.attribute("special", self.special);
    }
};

/// A rolled loot bag: item goods and money goods in the order they were added, never merged.
/// The bag owns its goods; it is paid in one payment, wallet first (PayAwards).
class RouletteAwards {
public:
    std::vector<ShopTemplateActionsItems> items;
    std::vector<ShopTemplateActionsMoney> moneys;

    void AddItem(const std::string& name, int amount) { items.emplace_back(name, amount, false); }
    void AddMoney(Currency currency, int amount) { moneys.emplace_back("sample", currency, amount, false); }
    void AddAward(const RouletteAwards& other);
    std::string ToString() const;

    /// A whole number from lo to hi, both included.
    using RandomInt = std::function<int(int lo, int hi)>;
    /// count independent draws over the entries, money entries first: r runs from 1 to the total
    /// weight minus 1 and the first entry that brings it to 0 or below wins.
    static RouletteAwards Draw(const std::vector<RouletteAwardsMoney>& money,
                               const std::vector<RouletteAwardsItems>& itemEntries, int count,
                               const RandomInt& random);
};
