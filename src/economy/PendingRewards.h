#pragma once

#include "economy/BuyHelper.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// One payment waiting for its claim: the goods, the currency and where they come from.
struct PendingReward {
    static constexpr std::string_view xmlType = "reward";
    Currency currency = Currency::GOLD;
    int from = 0; ///< PlayerAction::From
    std::string fromName;
    std::vector<ShopTemplateActionsItems> items;
    std::vector<ShopTemplateActionsMoney> money;
    std::vector<ShopTemplateActionsPet> pets;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("currency", self.currency);
        f.attribute("from", self.from);
        f.attribute("from_name", self.fromName);
        f.flat("add_item", self.items);
        f.flat("add_money", self.money);
        f.flat("add_pet", self.pets);
    }
    bool empty() const { return items.empty() && money.empty() && pets.empty(); }
    PayoutFrom where() const { return {PlayerAction::From(from), fromName}; }
};

/// The payments the reward window holds, oldest first, kept in the side file
/// "data/pendingRewards.xml" so that goods already paid for survive the game's close.
struct PendingRewards {
    static constexpr std::string_view xmlType = "pending_rewards";
    std::vector<PendingReward> rewards;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("reward", self.rewards); }

    /// The file's content; empty when missing; the backup when the current copy does not read.
    static PendingRewards Load(const std::filesystem::path& dataFolder);
    /// Writes the file with a backup; false (logged) when it could not be written.
    static bool Save(const std::filesystem::path& dataFolder, const PendingRewards& state);
};
