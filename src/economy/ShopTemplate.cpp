/*
 * Answers what a catalogue entry is called, how it is described and whether it is offered. Texts
 * come from the item's definition when the entry holds exactly one item good, and from the
 * localised properties otherwise.
 */
#include "economy/ShopTemplate.h"

#include "core/Localization.h"
#include "base/ItemTemplate.h"
#include "items/Balance.h"

const ItemTemplate* ShopTemplate::SingleItem() const {
    // The single-item test also keeps front() off an empty list. Callers must handle null.
    return IsSingleItem() ? items.front().itemInfo() : nullptr;
}

std::string ShopTemplate::GetName() const {
    if (!IsSingleItem()) return Localization::GetText(properties.name);
    const ItemTemplate* item = SingleItem();
    // An item missing from the table still gets a name: the raw one stored in the entry.
    return item ? item->GetNameLocalization() : items.front().name;
}

std::string ShopTemplate::GetNameNotLocalization() const {
    return IsSingleItem() ? items.front().name : properties.name;
}

std::string ShopTemplate::GetDescription() const {
    if (!IsSingleItem()) return Localization::GetText(properties.description);
    const ItemTemplate* item = SingleItem();
    return item ? item->GetDescriptionLocalization() : std::string();
}

std::string ShopTemplate::GetItemDescription() const {
    if (!IsSingleItem()) return Localization::GetText(properties.description);
    const ItemTemplate* item = SingleItem();
    if (!item) return {};
    if (item->is_for_equip()) return item->GetStatsLocalization() + item->GetDurabilityLocalization();
    return item->GetDescriptionLocalization();
}

bool ShopTemplate::CanAddInOfferList(
    const std::function<bool(const std::string&, NPCColorEnum)>& ownsColour) const {
    if (Balance::noAds() && isNoAds) return false;
    // One owned creature withholds the whole entry, whatever else it pays.
    for (const auto& p : pet)
        if (ownsColour && ownsColour(p.name, p.color)) return false;
    return true;
}
