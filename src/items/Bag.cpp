#include "items/Bag.h"

#include "items/Balance.h"

#include "services/Analytics.h"

#include <string>

int Bag::cost() const {
    const int c = size * COST - MIN_SIZE * COST;
    return c > 0 ? c : 50;
}

bool Bag::BuyBag() {
    const int price = cost();
    if (Balance::golds() < float(price)) return false;
    Balance::golds(Balance::golds() - float(price));
    ++size;
    Analytics::Current().Purchase("New Inventory slot", std::to_string(size));
    return true;
}
