/*
 * Shows and hides worn items on the model by walking slot tables whose entries pair an item name
 * with objects, pooled models or meshes. Each slot setter first runs Clear on the tables that
 * could be in its way and then Set on its own table with the new name. No record of the worn item
 * is kept, so Clear undoes all entries of a table, worn or not. Where tables share parents or
 * meshes, the clearing has to come before the showing, or it would hide the new item again.
 */
#include "player/EquipmentController.h"

#include "player/MyPlayer.h"

#include "environment/QualityManager.h"
#include "base/ObjectPool.h"

#include "core/Installed.h"
#include "core/MyLoad.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace {
Installed<EquipmentController> g_equipment;
using Type = EquipmentWeaponSlotType;
} // namespace

// Safe to repeat on a slot that shows nothing: objects are just switched off again and a parent
// without children returns nothing.
void EquipmentController::Clear(const Table& slot) {
    for (const SlotForEquipment& entry : slot) {
        switch (entry.type) {
        case Type::Active:
            for (const auto& parent : entry.parents)
                if (engine::GameObject* p = parent.get()) p->setActive(false);
            break;
        case Type::Pull:
            // Whatever hangs under the parent goes to the pool, not just a copy of this entry's
            // item, so these parents must hold nothing but pooled models.
            for (const auto& parent : entry.parents) {
                engine::GameObject* p = parent.get();
                if (!p) continue;
                // Returning re-parents the child, so walk from the last one.
                engine::Transform& t = p->transform();
                for (int i = t.childCount() - 1; i >= 0; --i)
                    if (engine::Transform* child = t.child(i))
                        ObjectPool::Return(&child->gameObject(), false);
            }
            break;
        case Type::Material:
            for (const auto& skin : entry.skinnes) {
                engine::MeshRenderer* r = skin.get();
                if (!r) continue;
                r->gameObject().setActive(false);
                // On low quality the material list is left alone, both here and in Set, and only
                // the object's active state changes.
                if (!QualityManager::isLow) r->setSharedMaterials({});
            }
            break;
        }
    }
}

// Adds to what is shown and hides nothing, so callers clear first. The loop runs on after a match
// because one item may have several entries, as a quiver has for its case and its arrows. A name
// without an entry shows nothing.
void EquipmentController::Set(const Table& slot, std::string_view name) {
    for (const SlotForEquipment& entry : slot) {
        if (entry.itemName != name) continue;
        switch (entry.type) {
        case Type::Active:
            for (const auto& parent : entry.parents)
                if (engine::GameObject* p = parent.get()) p->setActive(true);
            break;
        case Type::Pull:
            for (const auto& parent : entry.parents) {
                engine::GameObject* p = parent.get();
                if (!p) continue;
                engine::GameObject* copy = ObjectPool::Get(name);
                if (!copy) continue;
                engine::Transform& t = copy->transform();
                t.setParent(&p->transform(), false);
                // A pooled copy can still carry the pose of its last use, so position, scale and
                // rotation are reset to sit exactly on the hand point.
                t.setLocalPosition(glm::vec3(0));
                t.setLocalScale(glm::vec3(1));
                t.setLocalRotation(glm::quat(1, 0, 0, 0));
                copy->setActive(true);
            }
            break;
        case Type::Material: {
            // Materials are shared by every wearer; a renderer that changes one makes its own copy.
            auto material = std::const_pointer_cast<engine::Material>(
                MyLoad::material(std::string(kMaterialFolder) + entry.materialName, true));
            for (const auto& skin : entry.skinnes) {
                engine::MeshRenderer* r = skin.get();
                if (!r) continue;
                // The mesh is switched on even when no material was loaded; it then keeps the
                // materials it has.
                r->gameObject().setActive(true);
                if (!QualityManager::isLow && material) r->setSharedMaterials({material});
            }
            break;
        }
        }
    }
}

void EquipmentController::ClearWeapons() {
    Clear(RightArm);
    Clear(LeftArm);
    Clear(BothArm);
}

void EquipmentController::ReEquipWeapons() {
    MyPlayer::instance().ReEquipWeapons();
}
void EquipmentController::ReEquipWeaponsNoAnimation() {
    MyPlayer::instance().ReEquipWeaponsNoAnimation();
}

// A two-handed item has to go as well, but LeftArm is not touched: with a shield on the left,
// changing the right hand leaves the shield showing.
void EquipmentController::SetRightHand(std::string_view name) {
    Clear(RightArm);
    Clear(BothArm);
    if (!name.empty()) Set(RightArm, name);
}
void EquipmentController::SetLeftHand(std::string_view name) {
    Clear(LeftArm);
    Clear(BothArm);
    if (!name.empty()) Set(LeftArm, name);
}
void EquipmentController::SetBothHand(std::string_view name) {
    Clear(RightArm);
    Clear(LeftArm);
    Clear(BothArm);
    if (!name.empty()) Set(BothArm, name);
}
void EquipmentController::SetQuiver(std::string_view name) {
    Clear(Quiver);
    if (!name.empty()) Set(Quiver, name);
}
void EquipmentController::SetHead(std::string_view name) {
    // Both head tables can drive the same helmet meshes, so both are cleared before either shows
    // its item.
    Clear(Head);
    Clear(HeadSpecial);
    if (!name.empty()) Set(Head, name);
}
void EquipmentController::SetHead2(std::string_view name) {
    Clear(Head);
    Clear(HeadSpecial);
    if (!name.empty()) Set(HeadSpecial, name);
}
void EquipmentController::SetTorso(std::string_view name) {
    Clear(Body);
    if (!name.empty()) Set(Body, name);
}
void EquipmentController::SetLegs(std::string_view name) {
    Clear(HightLeg);
    // No empty check here, unlike the other setters: "" becomes kDefaultPants, which is looked up
    // in the table like an item name.
    Set(HightLeg, name.empty() ? kDefaultPants : name);
}
void EquipmentController::SetFoots(std::string_view name) {
    Clear(BottomLeg);
    if (!name.empty()) Set(BottomLeg, name);
}

void EquipmentController::Awake() {
    Install(this);
}
void EquipmentController::OnDestroy() {
    // If another controller has been installed since, it stays; only the one now current
    // uninstalls itself.
    if (&Current() == this) Install(nullptr);
}

EquipmentController& EquipmentController::Current() {
    return g_equipment.get();
}
void EquipmentController::Install(EquipmentController* e) {
    g_equipment.set(e);
}
