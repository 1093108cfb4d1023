/*
 * Turns the running sale into what the shop window shows: marks on category tabs, and a price,
 * percentage and extra amount for an entry. The figures come from
 * SalesChecker::GetCurrentCostAmount, so this code does not compute prices of its own, only the
 * percentage. ForEntry produces the values and RowText shortens them to one line.
 */
#include "economy/SalesPanelAddon.h"

#include "economy/Sale.h"
#include "economy/SalesChecker.h"
#include "economy/ShopCollection.h"
#include "economy/ShopTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace SalesPanelAddon {

namespace {

// Relies on the item categories having consecutive enum values; gold and eggs lie above the range
// and get no mark.
bool itemCategory(ShopCategory c) {
    return int(c) >= int(ShopCategory::Resources) && int(c) <= int(ShopCategory::Buildings);
}

void add(std::vector<Mark>& marks, ShopCategory category, bool bonus) {
    if (!itemCategory(category)) return;
    if (std::none_of(marks.begin(), marks.end(), [&](const Mark& m) { return m.category == category; }))
        marks.push_back({category, bonus});
}

template <class GroupSale>
void groupMarks(std::vector<Mark>& marks, const GroupSale& sale, const ShopCollection& shop, bool bonus) {
    // Names that the catalogue does not have are skipped.
    for (const auto& item : sale.list)
        if (const ShopTemplate* entry = shop.GetTemplate(item.ShopName)) add(marks, entry->Category, bonus);
}

} // namespace

// A null sale gives no marks, since dynamic_cast of null is null.
std::vector<Mark> CategoryMarks(const Sale* sale, const ShopCollection& shop) {
    std::vector<Mark> marks;
    if (const auto* s = dynamic_cast<const GroupBonusGoodSale*>(sale)) groupMarks(marks, *s, shop, true);
    if (const auto* s = dynamic_cast<const GroupDiscountGoodSale*>(sale)) groupMarks(marks, *s, shop, false);
    if (const auto* s = dynamic_cast<const CategoryBonusSale*>(sale))
        for (const auto& item : s->list)
            add(marks, item.SaleCategory, true);
    if (const auto* s = dynamic_cast<const CategoryDiscountSale*>(sale))
        for (const auto& item : s->list)
            add(marks, item.SaleCategory, false);
    return marks;
}

EntrySale ForEntry(const SalesChecker* sales, const ShopTemplate& entry) {
    EntrySale out;
    int newCost = 0, addAmount = 0;
    if (!sales || !sales->GetCurrentCostAmount(entry, newCost, addAmount)) return out;
    const int full = int(entry.cost);
    // An equal or higher sale price is not shown as a discount. The test also keeps full above
    // zero for any new price of zero or more, which the division needs.
    if (newCost < full) {
        out.newPrice = newCost;
        // A category discount says its own rate; a single entry's new price says how much is off.
        out.percentOff = int(std::lround(100.0 * double(full - newCost) / double(full)));
        if (const auto* c = dynamic_cast<const CategoryDiscountSale*>(sales->State().ActiveSale.get()))
            for (const auto& rate : c->list)
                if (rate.SaleCategory == entry.Category) {
                    // Replaces the figure derived from rounded prices: 5 at 0.7 costs 3, which
                    // would read as 40% off, while the rate says 30%. The loop stops at the first
                    // match, the same item that set the price.
                    out.percentOff = int(std::lround((1.0 - double(rate.SaleCostCoef)) * 100));
                    break;
                }
    }
    if (addAmount > 0) out.addAmount = addAmount;
    return out;
}

// With both parts set the result is "-30% +5"; with none it is empty.
std::string RowText(const EntrySale& sale) {
    std::string s;
    if (sale.percentOff) s = fmt::format("-{}%", *sale.percentOff);
    if (sale.addAmount) s += fmt::format("{}+{}", s.empty() ? "" : " ", *sale.addAmount);
    return s;
}

} // namespace SalesPanelAddon
