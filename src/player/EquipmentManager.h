#pragma once

#include "base/PlayerItemsTemplate.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <optional>

class EquipmentController;
class ThirdPersonCharacter;
struct EventItemEqip;
struct EventItemEqipNoAniamtion;

/// Decides, for each item the hub equips or takes off, which body slot of the model changes and
/// when: armour at once; hand items in the middle of the character's take animation, or at once
/// while a full-screen window pauses the game.
class EquipmentManager : public engine::Component {
public:
    engine::Ref<EquipmentController> controller;
    ThirdPersonCharacter* character = nullptr;
    /// The hand item waiting to be shown, and the one waiting to be taken away, during the take
    /// animation. They are copies: the stack itself may be used up or dropped before the hand
    /// reaches it, so when the hand does, the hub's stack of that id is looked up again.
    std::optional<PlayerItemsTemplate> equipedItem, unequipedItem;

    void EqipItem(const PlayerItemsTemplate& item);
    void EquipWeaponNoAnimation(const PlayerItemsTemplate* item);
    /// The hand reaches the weapon.
    void SwitchWeaponEvent();
    /// The take animation ends.
    void SwitchWeaponEnd();

    void Awake() override;
    void OnDestroy() override;

private:
    void ActionItemEqip(const EventItemEqip& e);
    void ActionItemEqipNoAnimation(const EventItemEqipNoAniamtion& e);
    void SetItemForEquip(const PlayerItemsTemplate& item);
    void SwitchWeaponEqipItem(const PlayerItemsTemplate& waiting);
    void StartTake(const PlayerItemsTemplate* item);
    void SetSwitching(bool value);
    void Finish(const PlayerItemsTemplate& item);
};
