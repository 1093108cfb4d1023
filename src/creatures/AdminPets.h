#pragma once

#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

/// What the admin panel asks of the creatures subsystem beyond the hub's pet (`PlayerPets`): the
/// tamable creatures in table order, the active pet's health, and making a creature an owned pet
/// at the player's side. The pets install the real one; without it there are no creatures.
class AdminPets {
public:
    struct Creature {
        std::string label; ///< localised name
        engine::SpriteRef icon;
    };

    virtual ~AdminPets() = default;
    virtual std::vector<Creature> TamableCreatures() { return {}; }
    virtual float PetHP() { return 0; }
    virtual float PetMaxHP() { return 0; }
    virtual void SetPetHP(float /*hp*/) {}
    /// The pet's own health change, which refreshes its display; no change while stats are frozen.
    virtual void AddPetHP(float /*count*/) {}
    /// For the tamable creature at that index: resurrects it when owned and dead, makes it owned
    /// in the normal colour when not, and calls it to the player.
    virtual void AddPet(int /*creatureIndex*/) {}

    static AdminPets& Current() {
        static AdminPets none;
        return s_current ? *s_current : none;
    }
    /// Installs the pets (not owned); none goes back to no pets.
    static void Install(AdminPets* pets) { s_current = pets; }

private:
    inline static AdminPets* s_current = nullptr;
};
