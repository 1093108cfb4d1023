/*
 * Credits the bag's money through Balance, then hands its items, if there are any, to the current
 * payout session.
 */
#include "economy/AwardsPayment.h"

#include "base/PayoutSession.h"
#include "base/RouletteAwards.h"
#include "items/Balance.h"

void PayAwards(const RouletteAwards& bag) {
    Balance::Add(&bag.moneys);
    if (!bag.items.empty()) PayoutSession::Current().AddItems(bag.items);
}
