#pragma once

#include "engine/xml/XmlTraits.h"

#include <array>

/// The kinds of money. Only GOLD, CRYSTAL_EGG and ANCILLARY are wallet balances; REAL (store
/// money) and ADS (a rewarded video) are kinds of price elsewhere.
enum class Currency : int { GOLD = 0, CRYSTAL_EGG = 1, REAL = 2, ADS = 3, ANCILLARY = 4 };

constexpr auto xmlEnumNames(Currency) {
    using E = Currency;
    return std::array<engine::xml::EnumName<E>, 5>{{{E::GOLD, "GOLD"},
                                                    {E::CRYSTAL_EGG, "CRYSTAL_EGG"},
                                                    {E::REAL, "REAL"},
                                                    {E::ADS, "ADS"},
                                                    {E::ANCILLARY, "ANCILLARY"}}};
}
