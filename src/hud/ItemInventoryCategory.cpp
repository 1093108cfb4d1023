/*
 * Builds the table from inventory filters to the item kinds they list, and answers whether a
 * filter lists a kind. Contains searches whatever table it is handed and keeps no state. Food,
 * Eggs and Resources get no entry from Build, so with that table Contains answers false for them.
 */
#include "hud/ItemInventoryCategory.h"

#include <algorithm>

std::map<ItemInventoryType, std::vector<WeaponType>> ItemInventoryCategory::Build() {
    using W = WeaponType;
    std::map<ItemInventoryType, std::vector<WeaponType>> t;
    t[ItemInventoryType::Weapon] = {W::Axe, W::Bow, W::Pick, W::Sword, W::Club, W::Lance};
    t[ItemInventoryType::Armor] = {W::Hand, W::Boots, W::Helmet, W::Pants, W::Armor};
    t[ItemInventoryType::Building] = {W::BuildingsInterior, W::BuildingsOther, W::BuildingsStone,
                                      W::BuildingsWood};
    t[ItemInventoryType::Other] = {W::None, W::Special,  W::Decor,     W::Food,
                                   W::Egg,  W::Resource, W::Ingredient};
    auto& all = t[ItemInventoryType::All];
    // Both ends count, so All holds the 23 values 0 to 22.
    for (int v = 0; v <= 22; ++v)
        all.push_back(WeaponType(v));
    return t;
}

bool ItemInventoryCategory::Contains(const std::map<ItemInventoryType, std::vector<WeaponType>>& table,
                                     ItemInventoryType category, WeaponType type) {
    auto it = table.find(category);
    return it != table.end() && std::find(it->second.begin(), it->second.end(), type) != it->second.end();
}
