#pragma once

#include "economy/ShopEnums.h"

#include <optional>
#include <string>
#include <vector>

class Sale;
class SalesChecker;
class ShopCollection;
class ShopTemplate;

/// What the running sale adds to the shop window: the sale marks of the item categories and the
/// sale elements of a shown entry. Every figure shown is the one the purchase charges or pays.
namespace SalesPanelAddon {

/// A category's mark: a bonus sale or a discount sale.
struct Mark {
    ShopCategory category = ShopCategory::Resources;
    bool bonus = false;
    friend bool operator==(const Mark&, const Mark&) = default;
};

/// The sale elements of one entry; nothing set when no sale applies to it.
struct EntrySale {
    std::optional<int> newPrice;   ///< the price plank
    std::optional<int> percentOff; ///< the discount ribbon
    std::optional<int> addAmount;  ///< the quantity ribbon: the goods' extra amount
    bool any() const { return newPrice || addAmount; }
    friend bool operator==(const EntrySale&, const EntrySale&) = default;
};

/// The marks of the item categories (Resources to Buildings) under the sale, each once, in order
/// of first appearance; a group sale marks the categories of the entries it names.
std::vector<Mark> CategoryMarks(const Sale* sale, const ShopCollection& shop);
/// The entry's sale elements under the checker's running sale.
EntrySale ForEntry(const SalesChecker* sales, const ShopTemplate& entry);
/// "-30%" or "+5": the short text of an entry's sale for its row.
std::string RowText(const EntrySale& sale);

} // namespace SalesPanelAddon
