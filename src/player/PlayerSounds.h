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
    virtual void Attack() {}
    /// The bowstring as an arrow is loosed.
    virtual void AttackBow() {}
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
