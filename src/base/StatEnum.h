#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>

/// The player's stats; item stats, extra stats and use effects name them in the item table.
enum class StatEnum : int {
    HP = 0,
    FOOD = 1,
    MAX_HP = 2,
    MAX_FOOD = 3,
    ATTACK = 4,
    ATTACK_SPEED = 5,
    ATTACK_RANGE = 6,
    DEFENSE = 7,
    OXYGEN = 8,
    MAX_OXYGEN = 9,
    SPEED_RUN = 10,
    RESOURCE_COLLECT_SPEED = 11,
    REGEN = 12,
};

struct Extensions {
    /// Whether the stat multiplies rather than adds: only the run speed does.
    static constexpr bool IsMult(StatEnum stat) { return stat == StatEnum::SPEED_RUN; }
};

constexpr auto xmlEnumNames(StatEnum) {
    using E = StatEnum;
    return std::array<engine::xml::EnumName<E>, 13>{{
        {E::HP, "HP"},
        {E::FOOD, "FOOD"},
        {E::MAX_HP, "MAX_HP"},
        {E::MAX_FOOD, "MAX_FOOD"},
        {E::ATTACK, "ATTACK"},
        {E::ATTACK_SPEED, "ATTACK_SPEED"},
        {E::ATTACK_RANGE, "ATTACK_RANGE"},
        {E::DEFENSE, "DEFENSE"},
        {E::OXYGEN, "OXYGEN"},
        {E::MAX_OXYGEN, "MAX_OXYGEN"},
        {E::SPEED_RUN, "SPEED_RUN"},
        {E::RESOURCE_COLLECT_SPEED, "RESOURCE_COLLECT_SPEED"},
        {E::REGEN, "REGEN"},
    }};
}
