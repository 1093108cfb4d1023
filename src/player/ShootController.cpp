/*
 * Runs one bow shot in two steps: ShootStart takes a projectile from the pool and sets isShoot,
 * and ShootEvent clears that flag, launches the projectile and takes the arrow out of the
 * inventory. Between the two, the projectile waits in bulletObj and bulletCmp. Both steps read the
 * quiver afresh, since its slot can change while the bow is drawn.
 */
#include "player/ShootController.h"

#include "player/Bullet.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"

#include "base/PlayerHud.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "base/PlayerActionLog.h"
#include "base/ObjectPool.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

engine::Ref<ShootController> ShootController::s_instance;

namespace {

PlayerItemsTemplate* quiver() {
    return MyPlayer::instance().items.GetItemInSlot(EquipedSlot::Quiver);
}

} // namespace

void ShootController::Awake() {
    s_instance = this;
}

void ShootController::OnDestroy() {
    // Another controller may have registered itself in Awake by now, so the pointer is cleared
    // only if it is still this one.
    if (s_instance.get() == this) s_instance = nullptr;
}

bool ShootController::CanAttack() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    if (!items.ShootingWeaponIsEqiped()) return true;
    const PlayerItemsTemplate* arrows = items.GetItemInSlot(EquipedSlot::Quiver);
    return arrows && arrows->itemInfo && items.GetItemCountByTemplateId(arrows->itemInfo->itemId) > 0;
}

void ShootController::isShootStarted(bool value) {
    if (value) {
        const ThirdPersonCameraController* rig = ThirdPersonCameraController::Instance();
        const engine::GameObject* cam = rig ? rig->m_cam.get() : nullptr;
        if (ThirdPersonCharacter* body = ThirdPersonCharacter::instance(); body && cam) {
            const engine::Transform& view = cam->transform();
            // With a level view along (0, 0, 1) and its right at (1, 0, 0), the point to face is
            // offset by (1, 0, 1) from this object.
            body->SoftTurnTo(transform().position() + view.forward() + view.right());
        }
    }
    // Recorded even when there was no camera or character to turn.
    isShootStartedInt = value;
}

engine::GameObject* ShootController::arrowPlayer() const {
    const PlayerItemsTemplate* arrows = quiver();
    if (!arrows || !arrows->itemInfo) return nullptr;
    for (const auto& a : arrowsT)
        if (engine::GameObject* o = a.get(); o && o->name() == arrows->itemInfo->itemName) return o;
    return nullptr;
}

void ShootController::ShootStart() {
    // A second draw would overwrite bulletObj and bulletCmp, and the first projectile would never
    // get back to the pool.
    if (isShoot || !MyPlayer::instance().items.ShootingWeaponIsEqiped()) return;
    const PlayerItemsTemplate* arrows = quiver();
    if (!arrows || !arrows->itemInfo) return;
    engine::GameObject* projectile = ObjectPool::Get(arrows->itemInfo->itemName);
    Bullet* flight = projectile ? projectile->getComponent<Bullet>() : nullptr;
    if (!flight) {
        // Without a projectile nothing could fly, so nothing is nocked and nothing spent.
        engine::Log::error("No projectile for the arrow {}", arrows->itemInfo->itemName);
        // The pool did give an object, but one without a Bullet, so it goes straight back.
        if (projectile) ObjectPool::Return(projectile, false);
        return;
    }
    isShoot = true;
    if (engine::GameObject* model = arrowPlayer()) model->setActive(true);
    bulletObj = projectile;
    bulletCmp = flight;
}

void ShootController::ShootEvent() {
    if (!isShoot) return;
    MyPlayer& hub = MyPlayer::instance();
    PlayerSounds::Current().AttackBow();
    hub.statistic.AddShoot();

    const PlayerItemsTemplate* arrows = quiver();
    const ItemTemplate* kind = arrows ? arrows->itemInfo : nullptr;
    isShoot = false;
    // Hides the models of all kinds, because the quiver may hold another kind now than at the
    // draw.
    for (const auto& a : arrowsT)
        if (engine::GameObject* o = a.get()) o->setActive(false);
    // Taken into a local before the fields are emptied, so that they don't go on pointing at a
    // projectile in flight or back in the pool.
    Bullet* flight = bulletCmp.get();
    bulletObj = nullptr;
    bulletCmp = nullptr;
    if (!kind) {
        // The quiver was emptied between the draw (the arrow went to a chest, say): nothing to loose.
        if (flight) ObjectPool::Return(&flight->gameObject(), false);
        return;
    }
    // Name and type are copied here, so the steps after DeleteItem don't depend on the quiver's
    // entry.
    const std::string name = kind->itemName;
    const WeaponType type = kind->type;
    if (flight) {
        if (engine::GameObject* from = arrowPointT.get())
            flight->StartMove(*from, name);
        else
            flight->StartMove(gameObject(), name);
    }

    hub.UpdateDurabilityShoot();
    hub.DeleteItem(name, 1);

    PlayerAction spend;
    spend.kind = PlayerAction::Kind::Spend;
    spend.what = name;
    spend.whatType = static_cast<int>(type);
    spend.amount = 1;
    const glm::vec3 at = PlayerScene::Current().position();
    spend.x = at.x;
    spend.z = at.z;
    PlayerActionLog::Current().AddAction(spend);

    // The quiver's stack is used up: the next stack of the same arrows moves into the quiver.
    if (!hub.items.GetItemInSlot(EquipedSlot::Quiver))
        if (PlayerItemsTemplate* next = hub.items.GetItemWithName(name)) hub.EquipItem(next, true);

    // Comes last, when isShoot is false and the quiver has been refilled if it could be, so a
    // repeated attack meets the final state of this shot.
    PlayerHud::Current().RepeatHeldAction();
}
