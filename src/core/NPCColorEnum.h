#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>
#include <cstdint>
#include <string_view>

/// A creature's colour, named alike by the creature table, the saved pets and the goods that
/// give a creature.
enum class NPCColorEnum : std::int32_t { NORMAL = 0, BLACK = 1, BLUE = 2, GREEN = 3, RED = 4, YELLOW = 5 };
constexpr std::string_view binaryEnumName(NPCColorEnum) {
    return "NPCColorEnum";
}
constexpr auto xmlEnumNames(NPCColorEnum) {
    using E = NPCColorEnum;
    return std::array<engine::xml::EnumName<E>, 6>{{{E::NORMAL, "NORMAL"},
                                                    {E::BLACK, "BLACK"},
                                                    {E::BLUE, "BLUE"},
                                                    {E::GREEN, "GREEN"},
                                                    {E::RED, "RED"},
                                                    {E::YELLOW, "YELLOW"}}};
}
