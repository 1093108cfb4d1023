#pragma once

#include <vector>

class EquipmentController;
class ItemCollection;

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

/// The places on the character's body where the equipment shows: the hand points of both views
/// (a pooled item model is attached under each), the quiver on the back, and the meshes the
/// armour recolours.
struct EquipmentPoints {
    std::vector<engine::GameObject*> rightHand, leftHand, bothHands, bow;
    engine::GameObject* quiverCase = nullptr;   ///< switched on with the quiver item
    engine::GameObject* quiverArrows = nullptr; ///< the arrow model goes under it
    std::vector<engine::MeshRenderer*> helmet, tunic, trousers, boots;
};

/// Fills the body-slot tables of the controller from the item table: one entry per hand, quiver
/// and armour item, and the plain trousers the legs show with none worn.
void FillEquipmentTables(EquipmentController& controller, const EquipmentPoints& points,
                         const ItemCollection& items);
