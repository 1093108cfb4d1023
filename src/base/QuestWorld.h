#pragma once

#include "base/ShopGoods.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

/// What the quest engine reaches of the running game: the inventory its conditions judge, where
/// the player stands, the payout path for its rewards and the effects that follow a completion.
/// The game installs the island's; until then nothing is held, nothing is paid and nothing follows.
class QuestWorld {
public:
    /// A quest's reward: the goods of all its aftermaths.
    struct Reward {
        std::vector<ShopTemplateActionsItems> items;
        std::vector<ShopTemplateActionsMoney> money;
        std::vector<ShopTemplateActionsPet> pets;
    };

    virtual ~QuestWorld() = default;
    /// Units of the item of that name in the player's inventory.
    virtual int ItemCount(const std::string& /*name*/) const { return 0; }
    /// Units of all the items of that type (a WeaponType) in the inventory.
    virtual int ItemTypeCount(int /*type*/) const { return 0; }
    /// Takes that many units of the item out of the inventory (a quest keeps what it asked for).
    virtual void TakeItems(const std::string& /*name*/, int /*count*/) {}
    /// The player's x and z.
    virtual glm::vec2 PlayerXZ() const { return {0, 0}; }
    /// Pays a claimed quest's goods through the single payout path (its get records and the slot
    /// save included); false when some good could not be paid.
    virtual bool PayReward(const Reward& /*reward*/) { return false; }
    /// The follow-up of a completed quest: 1 the rate-us prompt, 2 the club offer, 3 the cloth offer.
    virtual void Aftermath(int /*func*/) {}
    /// A short message over the game.
    virtual void Toast(const std::string& /*text*/) {}
    /// The wallet's balance of a currency.
    virtual float Balance(Currency /*currency*/) const { return 0; }
    /// Takes that much of the currency out of the wallet.
    virtual void Charge(Currency /*currency*/, float /*amount*/) {}
    /// The prompt for a currency the wallet holds too little of.
    virtual void GoToShop(Currency /*currency*/) {}

    static QuestWorld& Current();
    /// Installs the game's side (not owned); none goes back to the default.
    static void Install(QuestWorld* world);
};
