#pragma once

#include "economy/ShopEnums.h"
#include "base/ShopGoods.h"

#include <functional>
#include <string>
#include <vector>

class ItemTemplate;

/// Picture and texts of an entry that is not a single item; the texts are "#..." keys.
struct ShopTemplateProperties {
    static constexpr std::string_view xmlType = "properties";
    std::string icon, name, description;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("icon", self.icon);
        f.attribute("name", self.name);
        f.attribute("description", self.description);
    }
};

/// One catalogue entry: its price and the goods it pays. An entry with exactly one item good is a
/// single-item entry and takes its name, picture and texts from that item.
class ShopTemplate {
public:
    static constexpr std::string_view xmlType = "shop_template";

    ShopCategory Category = ShopCategory::Resources;
    std::string name;
    ShopItemType type = ShopItemType::ITEM;
    Currency currency = Currency::GOLD;
    float cost = 0;
    bool isIgnore = false;
    bool isNoAds = false;
    ShopRibbon ribbon = ShopRibbon::NONE;
    ShopTemplateProperties properties;
    std::vector<ShopTemplateActionsItems> items;
    std::vector<ShopTemplateActionsMoney> money;
    std::vector<ShopTemplateActionsPet> pet;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("category", self.Category);
        f.attribute("name", self.name);
        f.attribute("type", self.type);
        f.attribute("currency", self.currency);
        f.attribute("cost", self.cost);
        f.attribute("isIgnore", self.isIgnore);
        f.attribute("isnoads", self.isNoAds);
        f.attribute("ribbon", self.ribbon);
        f.element("properties", self.properties);
        f.flat("add_item", self.items);
        f.flat("add_money", self.money);
        f.flat("add_pet", self.pet);
    }

    bool IsSingleItem() const { return items.size() == 1; }
    /// The single item's definition; none for another entry or an item not in the table.
    const ItemTemplate* SingleItem() const;

    std::string GetName() const;
    std::string GetNameNotLocalization() const;
    std::string GetDescription() const;
    /// Equipment shows its stats and durability, other items their description.
    std::string GetItemDescription() const;
    int GetCount() const { return IsSingleItem() ? items.front().amount : 1; }
    int GetItemsCount() const { return int(items.size()); }
    /// Whether the entry is offered: not a no-ads entry once adverts are off, nor one with a
    /// creature in a colour the player owns already (ownsColour asks; none: owns none).
    bool CanAddInOfferList(const std::function<bool(const std::string&, NPCColorEnum)>& ownsColour) const;
    /// The entry's goods as one payment.
    Goods GetGoods() const { return Goods{items, money, pet}; }
};
