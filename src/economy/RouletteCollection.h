#pragma once

#include "base/RouletteAwards.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A daily milestone of a gacha entry: the eggs to crack in one milestone day and what it pays.
/// Its count is also its identity in the stored taken marks.
struct RouletteAwardsDaily {
    static constexpr std::string_view xmlType = "daily";
    int count = 0;
    std::vector<ShopTemplateActionsItems> add_item;
    std::vector<ShopTemplateActionsMoney> add_money;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("count", self.count);
        f.flat("add_item", self.add_item);
        f.flat("add_money", self.add_money);
    }
};

/// One row of a gacha entry's prize list.
struct RoulettePrizeRow {
    bool money = false;
    Currency currency = Currency::GOLD; ///< money rows
    std::string name;                   ///< item rows
    bool special = false;
    friend bool operator==(const RoulettePrizeRow&, const RoulettePrizeRow&) = default;
};

/// One gacha entry: the currency eggs are cracked with, the prices of one and ten eggs, the
/// weighted prizes and the daily milestones.
struct RouletteAwardsTemplate {
    static constexpr std::string_view xmlType = "awards";
    Currency type = Currency::GOLD;
    int cost1 = 0;
    int cost10 = 0;
    std::vector<RouletteAwardsItems> items;
    std::vector<RouletteAwardsMoney> money;
    std::vector<RouletteAwardsDaily> daily;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("type", self.type);
        f.attribute("cost_1", self.cost1);
        f.attribute("cost_10", self.cost10);
        f.flat("add_item", self.items);
        f.flat("add_money", self.money);
        f.flat("daily", self.daily);
    }

    /// The greatest milestone count; 0 without milestones.
    int GetDaylyCountMax() const;
    /// The prize list: one row per currency and per item name (the first entry of each, special
    /// when any of its entries is), special money, special items, other money, other items.
    std::vector<RoulettePrizeRow> PrizeList() const;
    /// count independent weighted draws of the entry's prizes.
    RouletteAwards GetAwards(int count, const RouletteAwards::RandomInt& random) const;
};

/// The gacha table "data/roulette": one entry per currency.
struct RouletteCollection {
    static constexpr std::string_view xmlType = "roulette_templates";
    std::vector<RouletteAwardsTemplate> Awards;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("awards", self.Awards); }

    static std::optional<RouletteCollection> LoadFromTextAsset(std::string_view path);
    /// The first entry of the currency; none when the table has no such entry.
    const RouletteAwardsTemplate* GetAwardType(Currency currency) const;
    std::string ToString() const;

    /// The shipped table, read on first use; an empty table when it does not read.
    static std::shared_ptr<const RouletteCollection> Shared();
    /// Drops the cached table so the next use reads it again (the gacha window closed).
    static void ClearShared();
    static void SetShared(std::shared_ptr<const RouletteCollection> table);
};
