#pragma once

#include "core/SerializableVector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

/// Where the player sleeps on each island and which island the player was last on; part of the
/// slot save under these member names and in this order.
class SavePlayerPos {
public:
    static constexpr std::string_view binaryClass = "SavePlayerPos";

    std::int16_t islandId = 0;       ///< 0 in a record that never saw an island load
    SerializableVector3 diePosition; ///< written only when an old save is upgraded
    /// Bed position per island id; null only in a stream that carried none.
    std::optional<std::map<std::int16_t, SerializableVector3>> bedPositions =
        std::map<std::int16_t, SerializableVector3>{};

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("islandId", self.islandId);
        f("diePosition", self.diePosition);
        f.dictionary("bedPositions", self.bedPositions);
    }
};
