#pragma once

#include "engine/objects/Object.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

/// How an entry of a body slot shows its item.
enum class EquipmentWeaponSlotType : int {
    Active = 0,   ///< switch the objects of `parents` on
    Pull = 1,     ///< attach a pooled copy of the item's own model under each parent
    Material = 2, ///< switch the meshes of `skinnes` on with the material `materialName`
};

/// One entry of a body slot's table on the character model: what the model does to show the
/// item of that name.
struct SlotForEquipment {
    std::string itemName;
    EquipmentWeaponSlotType type = EquipmentWeaponSlotType::Active;
    std::vector<engine::Ref<engine::GameObject>> parents;
    std::string materialName;
    std::vector<engine::Ref<engine::MeshRenderer>> skinnes;
};
