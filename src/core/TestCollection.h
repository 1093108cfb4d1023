/*
 * A plain set of boolean switches, off by default, together with the mapping that ties each one to
 * an XML element of the same name.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Switches for testing a build ("data/test", root "test"). Only DAILY_REWARD changes anything:
/// it shortens the daily reward's waits to seconds.
struct TestCollection {
    static constexpr std::string_view xmlType = "test";

    bool DAILY_REWARD = false;
    bool ATTACKED_DINO = false;
    bool ATTACKED_PLAYER = false;
    bool ATTACKED_RESOURCE = false;
    bool DURABILITY_ITEM = false;
    bool PLAYER_STATS = false;

    // S is deduced, so this one list can bind a const or a mutable object; a new switch needs its
    // line here to take part in the XML.
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.element("DAILY_REWARD", self.DAILY_REWARD);
        f.element("ATTACKED_DINO", self.ATTACKED_DINO);
        f.element("ATTACKED_PLAYER", self.ATTACKED_PLAYER);
        f.element("ATTACKED_RESOURCE", self.ATTACKED_RESOURCE);
        f.element("DURABILITY_ITEM", self.DURABILITY_ITEM);
        f.element("PLAYER_STATS", self.PLAYER_STATS);
    }

    static std::optional<TestCollection> LoadFromText(std::string_view text);
    static std::optional<TestCollection> LoadFromTextAsset(std::string_view path);
    std::string ToString() const { return "TestCollection: "; }
};
