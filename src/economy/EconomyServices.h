#pragma once

#include "economy/EssencesBonusManager.h"
#include "economy/LocalStore.h"
#include "economy/NewShop.h"
#include "economy/OfferChecker.h"
#include "economy/OfferPurchases.h"
#include "economy/RewardPanel.h"
#include "economy/SalesChecker.h"

#include <memory>

/// The shop's live pieces in the running game: the reward window's queue, the store with its
/// journal and the new shop, made at first use in the player's data folder.
class EconomyServices {
public:
    static EconomyServices& Get();
    /// The services when something has made them already; none before.
    static EconomyServices* Existing();

    RewardPanel rewards;
    LocalStore store;
    NewShop newShop;
    SalesChecker sales;
    EssencesBonusManager bonuses;
    OfferChecker offers;
    OfferPurchases offerPurchases;

private:
    EconomyServices(const std::filesystem::path& folder, NewShopPacks packs);
};

/// What the offers' stock rules read of the game's player: the bag's counts and the owned
/// creatures.
OfferChecker::Player GameOfferPlayer();

/// Installs the payout path, the shop hooks of the item screens and the games service's payout.
void RegisterEconomyComponents();
