/*
 * Defines the shop's page, category and ribbon values together with the names that stand for them
 * in XML.
 */
#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>

/// The shop window page that lists an entry.
enum class ShopItemType : int { GOLD = 0, EGG = 1, ITEM = 2 };
/// The category tab of an entry; sales by category match it.
enum class ShopCategory : int {
    // SalesPanelAddon tests for item categories by the range Resources to Buildings, so a new item
    // category must fall inside it, and others outside.
    Resources = 0,
    Instruments = 1,
    Weapons = 2,
    Clothes = 3,
    Buildings = 4,
    GOLD = 5,
    CRYSTAL_EGG = 6
};
/// The ribbon drawn across an entry.
enum class ShopRibbon : int { NONE = 0, BEST_SELLER = 1, BEST_PRICE = 2 };

// The argument only selects the overload; its value is not used. A new enum value needs a row here
// and a larger array size, or it has no XML name.
constexpr auto xmlEnumNames(ShopItemType) {
    using E = ShopItemType;
    return std::array<engine::xml::EnumName<E>, 3>{{{E::GOLD, "GOLD"}, {E::EGG, "EGG"}, {E::ITEM, "ITEM"}}};
}
constexpr auto xmlEnumNames(ShopCategory) {
    using E = ShopCategory;
    return std::array<engine::xml::EnumName<E>, 7>{{{E::Resources, "Resources"},
                                                    {E::Instruments, "Instruments"},
                                                    {E::Weapons, "Weapons"},
                                                    {E::Clothes, "Clothes"},
                                                    {E::Buildings, "Buildings"},
                                                    {E::GOLD, "GOLD"},
                                                    {E::CRYSTAL_EGG, "CRYSTAL_EGG"}}};
}
constexpr auto xmlEnumNames(ShopRibbon) {
    using E = ShopRibbon;
    return std::array<engine::xml::EnumName<E>, 3>{
        {{E::NONE, "NONE"}, {E::BEST_SELLER, "BEST_SELLER"}, {E::BEST_PRICE, "BEST_PRICE"}}};
}
