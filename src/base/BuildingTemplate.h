#pragma once

#include "core/SerializableVector3.h"

#include <cstdint>
#include <string_view>

class ItemTemplate;

namespace Verdane::Building {

/// One placed building piece as the slot save keeps it.
class BuildingTemplate {
public:
    static constexpr std::string_view binaryClass = "Verdane.Building.BuildingTemplate";

    std::int32_t buildingUniqueId = 0;
    std::int16_t islandId = 0;
    std::int32_t buildingId = 0;
    std::int32_t childId = -1; ///< the piece it stands on; -1 for none
    SerializableVector3 pos;
    std::int32_t heading = 0;   ///< degrees about the vertical axis
    std::int16_t currentHp = 0; ///< the item's durability when placed; pieces take no damage
    /// The piece's item, found when it is placed or its object is made; never saved.
    const ItemTemplate* itemTemplate = nullptr;

    /// The piece stands on the island the player is on.
    bool IsCurrentIsland() const;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("buildingUniqueId", self.buildingUniqueId);
        f("islandId", self.islandId);
        f("buildingId", self.buildingId);
        f("childId", self.childId);
        f("pos", self.pos);
        f("heading", self.heading);
        f("currentHp", self.currentHp);
    }
};

} // namespace Verdane::Building
