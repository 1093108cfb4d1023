#pragma once

#include "core/WeaponType.h"

/// The player's sounds that the hub and the character play. The sound set installs itself; until then silent.
class PlayerSounds {
public:
    virtual ~PlayerSounds() = default;
    virtual void Death() {}
    virtual void Eat() {}
    virtual void Building() {}
    virtual void CraftItem() {}
    virtual void DropItems() {}
    virtual void DeleteItems() {}
    virtual void TakeItem() {}
    virtual void BuyItem() {}
    virtual void Click() {}
    /// The melee swing.
    virtual void Attack() {}
    /// A blow that lands on a creature.
    virtual void AttackAnimal() {}
    /// A shot from the bow.
    virtual void AttackBow() {}
    /// A chop or a strike on a resource with a tool of that kind.
    virtual void ResourcesAction(WeaponType /*tool*/) {}
    /// Something picked up from a resource by hand.
    virtual void ResourcesTake() {}
    /// Mounting (true) or getting off (false) the pet.
    virtual void SetRide(bool /*riding*/) {}
    /// The pet's new stance.
    virtual void SwitchPetType(int /*stance*/) {}
    /// The pet eats.
    virtual void EatingDino() {}
    /// An item of that kind was put on or taken in hand.
    virtual void EquipItem(WeaponType /*kind*/) {}
    /// A landing (true) or a jump (false).
    virtual void PlayIsGrounded(bool /*landed*/) {}
    virtual void SetIsMove(bool /*moving*/) {}
    virtual void SetIsWalk(bool /*walking*/) {}
    virtual void SwimDown() {}
    virtual void SetOnWaterSwim(bool /*swimming*/) {}
    virtual void SetInWaterSwim(bool /*swimming*/) {}
    /// Hurt by hunger, or by drowning with the HP lost.
    virtual void Hunger() {}
    virtual void Damage(float /*amount*/) {}

    static PlayerSounds& Current();
    /// Installs the sounds (not owned); none goes back to silence.
    static void Install(PlayerSounds* sounds);
};
