/*
 * Defines the saved form of the play statistic, with the field list that the serializer walks and
 * conversions to and from the live form. Saving builds a record from the live statistic and passes
 * it through binaryFields; loading fills a record the same way, and GetStatistic then turns it
 * into a live one.
 */
#pragma once

#include "base/PlayerStatistic.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The play statistic as the slot save keeps it: the same members in the same order.
class SavePlayerStatistic {
public:
    static constexpr std::string_view binaryClass = "SavePlayerStatistic";

    // Wider than the other counters, which are 32 bits; the type is part of the stored layout.
    std::int64_t time = 0;
    std::int32_t daysCount = 0;
    std::int32_t Deads = 0;
    std::int32_t Kills = 0;
    std::int32_t Builds = 0;
    std::int32_t CraftItem = 0;
    float GetDamage = 0;
    std::int32_t ShootCount = 0;
    std::int32_t resurrectGoldUsed = 0;
    std::int32_t resurrectADSUsed = 0;
    std::int32_t resurrectTime = 0;
    std::int32_t parachuteChestUseTime = 0;
    std::int32_t slidersAddHPTime = 0;
    std::int32_t slidersAddFoodTime = 0;
    std::int32_t slidersAddPetHPTime = 0;
    // The dictionaries start engaged but empty, so a fresh record differs from one whose stream
    // carried null.
    std::optional<std::map<std::int32_t, std::int32_t>> KillsDict = std::map<std::int32_t, std::int32_t>{};
    std::optional<std::map<std::string, std::int32_t>> CreateDict = std::map<std::string, std::int32_t>{};
    std::optional<std::map<std::int32_t, std::int32_t>> ResourcesDict =
        std::map<std::int32_t, std::int32_t>{};

    // One list serves both directions, since S can be deduced as const for writing or non-const
    // for reading. Names and order here define the stored form, so a renamed or moved entry no
    // longer matches existing saves.
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("time", self.time);
        f("daysCount", self.daysCount);
        f("Deads", self.Deads);
        f("Kills", self.Kills);
        f("Builds", self.Builds);
        f("CraftItem", self.CraftItem);
        f("GetDamage", self.GetDamage);
        f("ShootCount", self.ShootCount);
        f("resurrectGoldUsed", self.resurrectGoldUsed);
        f("resurrectADSUsed", self.resurrectADSUsed);
        f("resurrectTime", self.resurrectTime);
        f("parachuteChestUseTime", self.parachuteChestUseTime);
        f("slidersAddHPTime", self.slidersAddHPTime);
        f("slidersAddFoodTime", self.slidersAddFoodTime);
        f("slidersAddPetHPTime", self.slidersAddPetHPTime);
        // Maps go through dictionary rather than the plain call used for the counters.
        f.dictionary("KillsDict", self.KillsDict);
        f.dictionary("CreateDict", self.CreateDict);
        f.dictionary("ResourcesDict", self.ResourcesDict);
    }

    SavePlayerStatistic() = default;
    // Explicit, so a live statistic does not silently turn into a saved record, which would copy
    // all three maps.
    explicit SavePlayerStatistic(const PlayerStatistic& statistic);
    /// The live statistic; a dictionary missing from the stream comes back empty.
    PlayerStatistic GetStatistic() const;
};
