/*
 * Appearance record whose fields are handed to a visitor under fixed names, one template serving
 * const and mutable records alike.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The player's appearance, kept in the slot save.
class Customization {
public:
    static constexpr std::string_view binaryClass = "Customization";

    // An absent name and an empty one compare unequal.
    std::optional<std::string> charName;
    std::int32_t skinColor = 0;
    std::int32_t hairColor = 0;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("charName", self.charName);
        f("skinColor", self.skinColor);
        f("hairColor", self.hairColor);
    }

    friend bool operator==(const Customization&, const Customization&) = default;
};
