/*
 * Builds the three kinds of shop goods, prints them as text and finds the definition behind an
 * item. An item's own copy wins over the shared item table, for reading and for writing alike.
 */
#include "base/ShopGoods.h"

#include "core/ParseObjects.h"
#include "base/ItemCollection.h"

#include <sstream>

namespace {
// A missing weight gives empty text, so an item "wood" of 5 prints as "wood 5 " with a trailing
// space.
std::string weightText(const std::optional<float>& w) {
    if (!w) return {};
    std::ostringstream s;
    s << *w;
    return s.str();
}
} // namespace

ShopTemplateActionsItems::ShopTemplateActionsItems(std::string itemName, int count, bool bonus)
    : amount(count) {
    // Name and Bonus belong to the base class, so they are assigned here and not in the
    // initialiser list.
    name = std::move(itemName);
    Bonus = bonus;
}

// The pointer is borrowed: the local hold on the table ends at the return, so callers must not
// keep it beyond the copy or the table.
const ItemTemplate* ShopTemplateActionsItems::itemInfo() const {
    if (itemInfoCopy) return itemInfoCopy.get();
    const auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(name) : nullptr;
}

std::shared_ptr<const ItemTemplate> ShopTemplateActionsItems::itemInfoForWrite() const {
    if (itemInfoCopy) return itemInfoCopy;
    const auto table = ParseObjects::instance().items();
    const ItemTemplate* entry = table ? table->GetTemplate(name) : nullptr;
    // Shares the table's life rather than copying the definition.
    return entry ? std::shared_ptr<const ItemTemplate>(table, entry) : nullptr;
}

std::string ShopTemplateActionsItems::ToString() const {
    return name + " " + std::to_string(amount) + " " + weightText(Weight);
}

ShopTemplateActionsMoney::ShopTemplateActionsMoney(std::string label, Currency cur, int count, bool bonus)
    : currency(cur), amount(count) {
    name = std::move(label);
    Bonus = bonus;
}

std::string ShopTemplateActionsMoney::ToString() const {
    return name + " " + std::string(CurrencyName(currency)) + " " + std::to_string(amount) + " " +
           weightText(Weight);
}

ShopTemplateActionsPet::ShopTemplateActionsPet(std::string creature, NPCColorEnum colour, bool bonus)
    : color(colour) {
    name = std::move(creature);
    Bonus = bonus;
}

std::string ShopTemplateActionsPet::ToString() const {
    return name + " " + weightText(Weight);
}

std::string_view CurrencyName(Currency currency) {
    for (const auto& e : xmlEnumNames(Currency{}))
        if (e.value == currency) return e.name;
    // A value without a listed name reads as gold.
    return "GOLD";
}
