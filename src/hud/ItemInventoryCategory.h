#pragma once

#include "base/ItemEnums.h"

#include <map>
#include <vector>

enum class ItemInventoryType : int {
    All = 0,
    Weapon = 1,
    Armor = 2,
    Building = 3,
    Other = 4,
    Food = 5,
    Eggs = 6,
    Resources = 7
};

/// The item kinds each inventory filter lists. Ammunition is under All only.
class ItemInventoryCategory {
public:
    static std::map<ItemInventoryType, std::vector<WeaponType>> Build();
    static bool Contains(const std::map<ItemInventoryType, std::vector<WeaponType>>& table,
                         ItemInventoryType category, WeaponType type);
};
