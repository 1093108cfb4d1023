#pragma once

/// The player's sounds that the hub plays. The sound set installs itself; until then silent.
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

    static PlayerSounds& Current();
    /// Installs the sounds (not owned); none goes back to silence.
    static void Install(PlayerSounds* sounds);
};
