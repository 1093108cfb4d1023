#pragma once

class RouletteAwards;

/// Pays a rolled bag in one payment: the money to the wallet, then the items to the inventory
/// through the payout path.
void PayAwards(const RouletteAwards& bag);
