#pragma once

#include "core/Currency.h"
#include "core/NPCColorEnum.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/ItemTemplate.h"

/// What every good has: its name, the card interval that pays it, its weight in weighted picks
/// and whether a bonus event added it.
class ShopTemplateAction {
public:
    static constexpr std::string_view xmlType = "shop_template_action";
    virtual ~ShopTemplateAction() = default;

    std::string name;
    int IntervalNumber = 0;
    std::optional<float> Weight;
    bool Bonus = false;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("name", self.name);
        f.attribute("int_number", self.IntervalNumber);
        f.attribute("weight", self.Weight);
        f.element("Bonus", self.Bonus);
    }

    virtual std::string ToString() const = 0;
};

/// A stack of one item.
class ShopTemplateActionsItems final : public ShopTemplateAction {
public:
    static constexpr std::string_view xmlType = "add_item";
    ShopTemplateActionsItems() = default;
    ShopTemplateActionsItems(std::string itemName, int count, bool bonus);

    int amount = 1;
    std::optional<int> InStock;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        ShopTemplateAction::xmlFields(self, f);
        f.attribute("amount", self.amount);
        f.attribute("in_stock", self.InStock);
        // A written good carries the whole definition of its item, so that a reader of the file
        // needs no item table; a read keeps the copy it finds.
        if constexpr (std::is_const_v<S>)
            f.element("itemInfo", self.itemInfoForWrite());
        else
            f.element("itemInfo", self.itemInfoCopy);
    }

    /// The copy of the item's definition that came with the record; none for a catalogue entry.
    std::shared_ptr<ItemTemplate> itemInfoCopy;

    /// The item's definition: the copy the record came with, else the item table's entry of that
    /// name. None when neither has it.
    const ItemTemplate* itemInfo() const;
    /// What a write puts under "itemInfo": the copy, else the table's entry; none for no item.
    std::shared_ptr<const ItemTemplate> itemInfoForWrite() const;
    std::string ToString() const override;
    friend bool operator==(const ShopTemplateActionsItems& a, const ShopTemplateActionsItems& b) {
        return a.name == b.name && a.amount == b.amount && a.Bonus == b.Bonus;
    }
};

/// An amount of one currency. Only GOLD, CRYSTAL_EGG and ANCILLARY reach the wallet.
class ShopTemplateActionsMoney final : public ShopTemplateAction {
public:
    static constexpr std::string_view xmlType = "add_money";
    ShopTemplateActionsMoney() = default;
    ShopTemplateActionsMoney(std::string label, Currency currency, int count, bool bonus);

    Currency currency = Currency::GOLD;
    int amount = 0;
    std::optional<int> InStock;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        ShopTemplateAction::xmlFields(self, f);
        f.attribute("currency", self.currency);
        f.attribute("amount", self.amount);
        f.attribute("in_stock", self.InStock);
    }

    std::string ToString() const override;
    friend bool operator==(const ShopTemplateActionsMoney& a, const ShopTemplateActionsMoney& b) {
        return a.name == b.name && a.currency == b.currency && a.amount == b.amount && a.Bonus == b.Bonus;
    }
};

/// One creature of a colour.
class ShopTemplateActionsPet final : public ShopTemplateAction {
public:
    static constexpr std::string_view xmlType = "add_pet";
    ShopTemplateActionsPet() = default;
    ShopTemplateActionsPet(std::string creature, NPCColorEnum colour, bool bonus);

    NPCColorEnum color = NPCColorEnum::NORMAL;
    std::optional<int> InStock;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        ShopTemplateAction::xmlFields(self, f);
        f.attribute("color", self.color);
        f.attribute("in_stock", self.InStock);
    }

    std::string ToString() const override;
    friend bool operator==(const ShopTemplateActionsPet& a, const ShopTemplateActionsPet& b) {
        return a.name == b.name && a.color == b.color && a.Bonus == b.Bonus;
    }
};

template <> struct engine::xml::Subtypes<ShopTemplateAction> {
    using type = std::tuple<ShopTemplateActionsItems, ShopTemplateActionsMoney, ShopTemplateActionsPet>;
};

/// The three lists of goods one payment carries.
struct Goods {
    std::vector<ShopTemplateActionsItems> items;
    std::vector<ShopTemplateActionsMoney> money;
    std::vector<ShopTemplateActionsPet> pets;

    bool empty() const { return items.empty() && money.empty() && pets.empty(); }
};

/// The member name of a currency ("GOLD", "CRYSTAL_EGG", ...).
std::string_view CurrencyName(Currency currency);
