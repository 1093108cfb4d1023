#pragma once

#include <glm/vec2.hpp>

#include <string>

class SaveLoad;

/// The player's active pet and owned creatures as the hub and the save manager use them, with
/// the pet buttons of the HUD. The pets subsystem installs itself; until then there is no pet in
/// the world, and the loaded slot's pet records are kept and handed back to its saves.
class PlayerPets {
public:
    virtual ~PlayerPets() = default;
    /// A pet is set.
    virtual bool IsInit() const { return false; }
    virtual bool isRiding() const { return false; }
    /// The rider got on or off the pet.
    virtual void SetRiding(bool /*riding*/) {}
    /// Copies the pose of the pet's scene object into the pet model, before a save.
    virtual void TakeScenePose() {}
    /// Forgets the pet with the pet-died message.
    virtual void PetDie() {}
    /// Forgets the pet without the pet-died message.
    virtual void PetDieClose() {}
    /// The pet panel drops the pet: dismount, remove the pet object, hide the pet buttons.
    virtual void PanelPetDie() {}
    /// The rider mounts, or dismounts, the pet.
    virtual void Saddle() {}
    virtual void UnSaddle() {}
    /// Changes the active pet's health (a hit taken while ridden is negative).
    virtual void AddHP(float /*amount*/) {}
    /// The active pet's creature name; empty without a pet.
    virtual std::string PetName() const { return {}; }
    /// Whether the player owns the creature of that name (alive or waiting to be resurrected).
    virtual bool OwnsCreature(const std::string& /*name*/) const { return false; }
    /// A tap on the world while riding, at that screen point (pixels from the bottom left): the
    /// riding controls pick the creature to attack, or attack the one already picked.
    virtual void RideTap(const glm::vec2& /*screenPoint*/) {}
    /// The pet that is out answers the player's pat; false when no pet is out.
    virtual bool PatPet() { return false; }
    /// Writes the pet and the owned creatures into the slot record.
    virtual void FillSave(SaveLoad& /*record*/) const {}
    /// Spreads a slot's pet records over the live pet; none for a record that carried none.
    virtual void Load(const SaveLoad& /*record*/) {}
    /// A fresh pet model and an empty collection, as for a new game.
    virtual void Reset() {}

    static PlayerPets& Current();
    /// Installs the pets (not owned); none goes back to no pet.
    static void Install(PlayerPets* pets);
};
