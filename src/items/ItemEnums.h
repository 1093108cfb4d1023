#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>
#include <optional>
#include <string_view>

/// Where an item is worn or held; Inventory means it is neither.
enum class EquipedSlot : int {
    Inventory = 0,
    LeftArm = 1,
    RightArm = 2,
    BothArm = 3,
    Quiver = 4,
    Head = 5,
    Head2 = 6,
    Body = 7,
    HightLeg = 8,
    BottomLeg = 9,
};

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

/// Which global type list: the armour or the weapon durability group.
enum class ItemGlobalPropertiesListType : int { armor = 0, weapon = 1 };

constexpr auto xmlEnumNames(EquipedSlot) {
    using E = EquipedSlot;
    return std::array<engine::xml::EnumName<E>, 10>{{
        {E::Inventory, "Inventory"},
        {E::LeftArm, "LeftArm"},
        {E::RightArm, "RightArm"},
        {E::BothArm, "BothArm"},
        {E::Quiver, "Quiver"},
        {E::Head, "Head"},
        {E::Head2, "Head2"},
        {E::Body, "Body"},
        {E::HightLeg, "HightLeg"},
        {E::BottomLeg, "BottomLeg"},
    }};
}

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

constexpr auto xmlEnumNames(ItemGlobalPropertiesListType) {
    using E = ItemGlobalPropertiesListType;
    return std::array<engine::xml::EnumName<E>, 2>{{{E::armor, "armor"}, {E::weapon, "weapon"}}};
}

/// The member name of an enumeration value, as the tables and text keys write it; empty for a
/// value without a member.
template <class E> constexpr std::string_view enumName(E value) {
    for (const auto& entry : xmlEnumNames(E{}))
        if (entry.value == value) return entry.name;
    return {};
}

/// The member written as text: its exact name or its decimal value, with blanks around it
/// ignored; none for anything else.
std::optional<WeaponType> parseWeaponType(std::string_view text);
