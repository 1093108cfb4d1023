/*
 * Builds the controller's slot tables by sorting the item list by slot. Hand items become Pull
 * entries that attach a pooled model, and armour becomes Material entries that recolour body
 * meshes. The entries hold the item's name, which EquipmentController::Set later compares with the
 * name it is given.
 */
#include "player/EquipmentTables.h"

#include "player/EquipmentController.h"

#include "base/ItemCollection.h"

#include "engine/objects/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace {

using Type = EquipmentWeaponSlotType;

SlotForEquipment objects(const std::string& name, Type type,
                         const std::vector<engine::GameObject*>& parents) {
    SlotForEquipment s;
    s.itemName = name;
    s.type = type;
    for (engine::GameObject* p : parents)
        s.parents.emplace_back(p);
    return s;
}

SlotForEquipment meshes(const std::string& name, const std::vector<engine::MeshRenderer*>& skins) {
    SlotForEquipment s;
    s.itemName = name;
    s.type = Type::Material;
    // The item name doubles as the material's file name, so DefaultPants is loaded from
    // Materials/Weapon/DefaultPants.
    s.materialName = name;
    for (engine::MeshRenderer* r : skins)
        s.skinnes.emplace_back(r);
    return s;
}

} // namespace

// Appends without emptying the tables, so it should run once per controller; a second run would
// attach each hand model twice.
void FillEquipmentTables(EquipmentController& c, const EquipmentPoints& p, const ItemCollection& items) {
    for (const ItemTemplate& t : items.Items) {
        const std::string& name = t.itemName;
        switch (t.slot) {
        case EquipedSlot::RightArm:
            c.RightArm.push_back(objects(name, Type::Pull, p.rightHand));
            break;
        case EquipedSlot::LeftArm:
            c.LeftArm.push_back(objects(name, Type::Pull, p.leftHand));
            break;
        case EquipedSlot::BothArm:
            // A bow is held upright in the left hand; a pike across both, from the right.
            c.BothArm.push_back(objects(name, Type::Pull, t.type == WeaponType::Bow ? p.bow : p.bothHands));
            break;
        case EquipedSlot::Quiver:
            // Two entries under one name: Set acts on both, switching the case on and attaching
            // the arrows.
            c.Quiver.push_back(objects(name, Type::Active, {p.quiverCase}));
            c.Quiver.push_back(objects(name, Type::Pull, {p.quiverArrows}));
            break;
        case EquipedSlot::Head:
            c.Head.push_back(meshes(name, p.helmet));
            break;
        case EquipedSlot::Head2:
            c.HeadSpecial.push_back(meshes(name, p.helmet));
            break;
        case EquipedSlot::Body:
            c.Body.push_back(meshes(name, p.tunic));
            break;
        case EquipedSlot::HightLeg:
            c.HightLeg.push_back(meshes(name, p.trousers));
            break;
        case EquipedSlot::BottomLeg:
            c.BottomLeg.push_back(meshes(name, p.boots));
            break;
        default:
            break;
        }
    }
    // Not an item of the list, so it is added by hand; SetLegs finds it by this name when given an
    // empty one.
    c.HightLeg.push_back(meshes(std::string(EquipmentController::kDefaultPants), p.trousers));
}
