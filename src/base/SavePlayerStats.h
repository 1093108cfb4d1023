#pragma once

#include "base/StatEffectSave.h"

#include "base/StatEnum.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>


/// The stream name of the stat enumeration, for the stat dictionary's key.
constexpr std::string_view binaryEnumName(StatEnum) {
    return "StatEnum";
}

/// The player's stored stats (HP, food, oxygen; a missing one is full) and the active buffs, as
/// the slot save carries them.
class SavePlayerStats {
public:
    static constexpr std::string_view binaryClass = "SavePlayerStats";

    std::optional<std::map<StatEnum, float>> playerStats;
    std::optional<std::vector<StatEffectSave>> effects;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f.dictionary("playerStats", self.playerStats);
        f.list("effects", self.effects);
    }

    /// Both members null.
    SavePlayerStats() = default;
};
