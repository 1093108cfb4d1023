#pragma once

#include "base/SaveLoad.h"

// The live state of a large game, scaled: 1 is 2000 stacks, 5000 despawn records and 1000
// buildings, the figure the slot bench and the reader's bounds are measured at.
inline SaveLoad largeLiveState(int scale) {
    SaveLoad s;
    s.PlayerItems.emplace();
    for (int i = 0; i < 2000 * scale; ++i)
        s.PlayerItems->emplace_back(100 + i % 300, i + 1, 1 + i % 50, 100, i % 7 == 0);
    s.despawnResource.emplace();
    for (int i = 0; i < 5000 * scale; ++i)
        s.despawnResource->push_back(ResourceDespawed{i, 3600 + i, i % 4});
    s.buildings.emplace();
    for (int i = 0; i < 1000 * scale; ++i) {
        Verdane::Building::BuildingTemplate b;
        b.buildingUniqueId = 900000 + i;
        b.buildingId = 400 + i % 20;
        b.pos = SerializableVector3(float(i), 0, float(-i));
        (*s.buildings)[b.buildingUniqueId] = b;
    }
    return s;
}
