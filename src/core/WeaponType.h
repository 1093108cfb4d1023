#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>

/// The item's kind. Two member names carry one Cyrillic letter each in every text form (table,
/// type lists, "#ItemType_" keys): Lance is written "Lanc" + U+0435 and Club U+0421 + "lub".
/// The C++ names are Latin so that code never depends on typing a look-alike letter; the
/// all-Latin spellings are not members in any text.
enum class WeaponType : int {
    None = 0,
    Hand = 1,
    Axe = 2,
    Pick = 3,
    Bow = 4,
    Lance = 5,
    Sword = 6,
    Club = 7,
    Ammunition = 8,
    Special = 9,
    Helmet = 10,
    Armor = 11,
    Pants = 12,
    Boots = 13,
    Decor = 14,
    BuildingsOther = 15,
    BuildingsWood = 16,
    BuildingsStone = 17,
    BuildingsInterior = 18,
    Resource = 19,
    Food = 20,
    Egg = 21,
    Ingredient = 22,
};

constexpr auto xmlEnumNames(WeaponType) {
    using E = WeaponType;
    return std::array<engine::xml::EnumName<E>, 23>{{
        {E::None, "None"},
        {E::Hand, "Hand"},
        {E::Axe, "Axe"},
        {E::Pick, "Pick"},
        {E::Bow, "Bow"},
        {E::Lance, "Lanc\xD0\xB5"}, // U+0435 CYRILLIC SMALL LETTER IE
        {E::Sword, "Sword"},
        {E::Club, "\xD0\xA1lub"}, // U+0421 CYRILLIC CAPITAL LETTER ES
        {E::Ammunition, "Ammunition"},
        {E::Special, "Special"},
        {E::Helmet, "Helmet"},
        {E::Armor, "Armor"},
        {E::Pants, "Pants"},
        {E::Boots, "Boots"},
        {E::Decor, "Decor"},
        {E::BuildingsOther, "BuildingsOther"},
        {E::BuildingsWood, "BuildingsWood"},
        {E::BuildingsStone, "BuildingsStone"},
        {E::BuildingsInterior, "BuildingsInterior"},
        {E::Resource, "Resource"},
        {E::Food, "Food"},
        {E::Egg, "Egg"},
        {E::Ingredient, "Ingredient"},
    }};
}
