#pragma once

#include "core/WeaponType.h"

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
