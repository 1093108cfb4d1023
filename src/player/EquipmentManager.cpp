/*
 * Turns equip events into changes on the model through the EquipmentController. Armour and quiver
 * items go straight to their setter, while hand items are parked in equipedItem or unequipedItem
 * and the character's take is started. SwitchWeaponEvent then changes the model in mid-animation,
 * and SwitchWeaponEnd drops the finished request and starts the take for the other one, if it
 * still waits. The two must come in that order, since the end handler discards a request without
 * showing it.
 */
#include "player/EquipmentManager.h"

#include "player/EquipmentController.h"
#include "player/MyPlayer.h"
#include "player/PanelPlayerPaperDollPreview.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCharacter.h"

#include "base/MApplication.h"
#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"

namespace {

// An empty name means "show nothing" to the setters, so an item being taken off needs no path of
// its own. The view points into itemInfo and is good only as long as that lives.
std::string_view shownName(const PlayerItemsTemplate& item) {
    return item.isEquipped && item.itemInfo ? std::string_view(item.itemInfo->itemName) : std::string_view();
}

EquipedSlot slotOf(const PlayerItemsTemplate& item) {
    return item.itemInfo ? item.itemInfo->slot : EquipedSlot::Inventory;
}

/// The waiting item as it stands now: the hub's live stack, or, once the stack is gone, the copy
/// taken off the hand.
PlayerItemsTemplate current(const PlayerItemsTemplate& waiting) {
    // The id alone is not enough: the stack must also still hold the same kind of item.
    if (const PlayerItemsTemplate* live = MyPlayer::instance().items.GetItemById(waiting.itemObjectId))
        if (live->itemInfo == waiting.itemInfo) return *live;
    PlayerItemsTemplate gone = waiting;
    // Marked as not worn, a vanished item yields an empty name, so its slot is cleared instead of
    // showing something the player no longer has.
    gone.isEquipped = false;
    return gone;
}

void refreshPreview() {
    if (PanelPlayerPaperDollPreview* preview = PanelPlayerPaperDollPreview::Instance())
        preview->UpdatePaperDollPreview();
}

} // namespace

void EquipmentManager::Awake() {
    Events::instance().AddListener(this, &EquipmentManager::ActionItemEqip);
    Events::instance().AddListener(this, &EquipmentManager::ActionItemEqipNoAnimation);
}

void EquipmentManager::OnDestroy() {
    Events::instance().RemoveListener(this, &EquipmentManager::ActionItemEqip);
    Events::instance().RemoveListener(this, &EquipmentManager::ActionItemEqipNoAnimation);
}

void EquipmentManager::ActionItemEqip(const EventItemEqip& e) {
    if (e.item) EqipItem(*e.item);
}

void EquipmentManager::ActionItemEqipNoAnimation(const EventItemEqipNoAniamtion& e) {
    EquipWeaponNoAnimation(e.item);
}

void EquipmentManager::EqipItem(const PlayerItemsTemplate& item) {
    EquipmentController* c = controller.get();
    if (!c) return;
    const std::string_view name = shownName(item);
    switch (slotOf(item)) {
    case EquipedSlot::RightArm:
    case EquipedSlot::LeftArm:
    case EquipedSlot::BothArm:
        // Hand items return without Finish, because SwitchWeaponEqipItem plays their equip sound
        // at the moment they are shown.
        SetItemForEquip(item);
        if (slotOf(item) == EquipedSlot::BothArm) WorldEvents::UpdateAimCircle();
        refreshPreview();
        return;
    case EquipedSlot::Quiver:
        c->SetQuiver(name);
        WorldEvents::UpdateAimCircle();
        break;
    case EquipedSlot::Head:
        // A second-head-slot item hides the helmet.
        if (!MyPlayer::instance().items.GetItemInSlot(EquipedSlot::Head2)) c->SetHead(name);
        break;
    case EquipedSlot::Head2:
        if (item.isEquipped) {
            c->SetHead2(name);
        } else {
            // SetHead2 cleared the helmet, so it must be put back from the inventory when the
            // second head item comes off. With no helmet worn the empty name clears both head
            // tables.
            const PlayerItemsTemplate* helmet = MyPlayer::instance().items.GetItemInSlot(EquipedSlot::Head);
            c->SetHead(helmet && helmet->itemInfo ? std::string_view(helmet->itemInfo->itemName)
                                                  : std::string_view());
        }
        break;
    case EquipedSlot::Body:
        c->SetTorso(name);
        break;
    case EquipedSlot::HightLeg:
        c->SetLegs(name);
        break;
    case EquipedSlot::BottomLeg:
        c->SetFoots(name);
        break;
    default:
        engine::Log::info("Not eqip {} to {}", item.itemInfo ? item.itemInfo->itemName : std::string(),
                          enumName(slotOf(item)));
        return;
    }
    Finish(item);
}

void EquipmentManager::Finish(const PlayerItemsTemplate& item) {
    // Taking an item off is silent; the preview is redrawn either way.
    if (item.isEquipped && item.itemInfo) PlayerSounds::Current().EquipItem(item.itemInfo->type);
    refreshPreview();
}

void EquipmentManager::SetSwitching(bool value) {
    if (character) character->isSwitchingWeapon = value;
}

void EquipmentManager::StartTake(const PlayerItemsTemplate* item) {
    if (character) character->Take(item);
}

void EquipmentManager::SetItemForEquip(const PlayerItemsTemplate& item) {
    // While paused the item is shown directly and nothing is left waiting.
    if (MApplication::pause()) {
        SwitchWeaponEqipItem(item);
        return;
    }
    // A second request while one waits shows the waiting one at once and takes its place.
    std::optional<PlayerItemsTemplate>& waiting = item.isEquipped ? equipedItem : unequipedItem;
    if (waiting) {
        // Lowering the flag makes the test below start a fresh take. Example: A waits in
        // equipedItem and B is equipped; A is shown now, B takes its place, and the take starts
        // again for B.
        SetSwitching(false);
        const PlayerItemsTemplate earlier = *waiting;
        waiting.reset();
        SwitchWeaponEqipItem(earlier);
    }
    waiting = item;
    // When only the other request is waiting, a take is already running and this item joins it.
    // SwitchWeaponEvent sorts out the pair.
    if (!character || !character->isSwitchingWeapon) {
        SetSwitching(true);
        StartTake(&item);
    }
}

void EquipmentManager::SwitchWeaponEvent() {
    if (unequipedItem && equipedItem) {
        if (ThirdPersonCharacter::GetTakeSlot(&*unequipedItem) ==
            ThirdPersonCharacter::GetTakeSlot(&*equipedItem)) {
            SwitchWeaponEqipItem(*equipedItem);
            // Showing the new item already cleared the old one's place. If the old request stayed,
            // SwitchWeaponEnd would drop it first and start another take for an item already in
            // hand.
            unequipedItem.reset();
        } else {
            // The old weapon goes first; the new one comes with the next take.
            SwitchWeaponEqipItem(*unequipedItem);
        }
    } else if (unequipedItem) {
        SwitchWeaponEqipItem(*unequipedItem);
    } else if (equipedItem) {
        SwitchWeaponEqipItem(*equipedItem);
    }
}

// Drops one request per take, the removal first. Example: a sword goes and a bow comes, with
// different take slots: the first take hides the sword and its end starts the bow's take; the
// second shows the bow, and its end passes null to Take.
void EquipmentManager::SwitchWeaponEnd() {
    SetSwitching(false);
    if (unequipedItem)
        unequipedItem.reset();
    else
        equipedItem.reset();
    StartTake(equipedItem ? &*equipedItem : nullptr);
}

// Looks the item up afresh, so one taken off or used up during the animation clears the hand. The
// character's movement and weapon types are switched after the model has changed.
void EquipmentManager::SwitchWeaponEqipItem(const PlayerItemsTemplate& waiting) {
    const PlayerItemsTemplate item = current(waiting);
    if (EquipmentController* c = controller.get()) {
        const std::string_view name = shownName(item);
        switch (slotOf(item)) {
        case EquipedSlot::LeftArm:
            c->SetLeftHand(name);
            break;
        case EquipedSlot::BothArm:
            c->SetBothHand(name);
            break;
        case EquipedSlot::RightArm:
            c->SetRightHand(name);
            break;
        default:
            break;
        }
    }
    if (item.isEquipped && item.itemInfo) PlayerSounds::Current().EquipItem(item.itemInfo->type);
    if (character) {
        character->SwitchMovementType();
        character->SwitchWeaponType();
    }
}

// Calls Set without Clear, so the hand should be empty beforehand, as after ClearWeapons;
// otherwise a pooled item would get a second copy. An item no longer worn has an empty name, which
// matches no named entry.
void EquipmentManager::EquipWeaponNoAnimation(const PlayerItemsTemplate* item) {
    EquipmentController* c = controller.get();
    if (!item || !c) return;
    const std::string_view name = shownName(*item);
    switch (slotOf(*item)) {
    case EquipedSlot::LeftArm:
        EquipmentController::Set(c->LeftArm, name);
        break;
    case EquipedSlot::RightArm:
        EquipmentController::Set(c->RightArm, name);
        break;
    case EquipedSlot::BothArm:
        EquipmentController::Set(c->BothArm, name);
        break;
    default:
        break;
    }
}
