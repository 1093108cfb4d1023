#pragma once

#include "base/ShopGoods.h"
#include "core/Currency.h"

#include "engine/xml/XmlTraits.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The kind a group of the parachute chest's table is named by (carried, not used by the draw).
enum class ParachuteAwardType : int { Egg = 0, Resource = 1, Gold = 2 };

constexpr auto xmlEnumNames(ParachuteAwardType) {
    using E = ParachuteAwardType;
    return std::array<engine::xml::EnumName<E>, 3>{{{E::Egg, "Egg"}, {E::Resource, "Resource"}, {E::Gold, "Gold"}}};
}

struct ParachuteRewardItem {
    static constexpr std::string_view xmlType = "add_item";
    std::string name;
    int amount = 0;
    int weight = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
    }
};

struct ParachuteRewardMoney {
    static constexpr std::string_view xmlType = "add_money";
    Currency currency = Currency::GOLD;
    int amount = 0;
    int weight = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("currency", self.currency);
        f.attribute("amount", self.amount);
        f.attribute("weight", self.weight);
    }
};

/// One group of the table: at most one item and one amount of money are drawn from it.
struct ParachuteAwards {
    static constexpr std::string_view xmlType = "awards";
    ParachuteAwardType Name = ParachuteAwardType::Egg;
    std::vector<ParachuteRewardItem> RewardItems;
    std::vector<ParachuteRewardMoney> RewardMoneys;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.Name);
        f.flat("add_item", self.RewardItems);
        f.flat("add_money", self.RewardMoneys);
    }
};

/// The parachute chest's table "data/rewardChestAward".
struct RewardChestAward {
    static constexpr std::string_view xmlType = "rewarded_box_templates";
    std::vector<ParachuteAwards> Awards;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("awards", self.Awards); }

    /// None when the asset is missing or does not read as the table.
    static std::optional<RewardChestAward> LoadFromTextAsset(std::string_view path);
    /// The shipped table, read once; an empty table when it does not read.
    static std::shared_ptr<const RewardChestAward> Shared();

    /// A draw in [0, total] for the weighted walk (both ends reachable).
    using RandomUnit = std::function<float(float lo, float hi)>;
    /// From each group in order: one item by weight when it has item rows, one amount of money by
    /// weight when it has money rows. A group without rows of a kind gives none of that kind.
    Goods Draw(const RandomUnit& random) const;
};
