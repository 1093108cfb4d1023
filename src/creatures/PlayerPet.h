#pragma once

#include "base/SavePlayerPet.h"

#include "core/NPCColorEnum.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

class PlayerPetCollection;
class UniqueObject;
struct NPCTemplate;

/// The player's one active pet: which owned creature is out in the world, where it was placed,
/// its stance, colour and HP, and whether the player rides it. Its departures go by one of two
/// paths: the death path announces the death (and so starts the creature's resurrection timer),
/// the close path, used before a slot load, does not.
class PlayerPet {
public:
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    PlayerPetType type = PlayerPetType::GUARD;
    std::int32_t id = 0; ///< the active creature's npc_id; 0 without a pet
    std::string name;
    NPCColorEnum color = NPCColorEnum::NORMAL;
    float HP = 0;
    const NPCTemplate* template_ = nullptr;
    bool isRiding = false;
    /// The owned creatures whose record follows the active pet's HP (not owned).
    PlayerPetCollection* collection = nullptr;

    bool IsInit() const { return id != 0; }
    float MAX_HP() const;

    /// Makes the named owned creature the active pet near the point, after the previous one
    /// left by the death path; refused with "#CannotDoItHere" where the player's medium does
    /// not suit the creature.
    void SetPet(const std::string& name, NPCColorEnum color, float hp, const glm::vec3& position,
                const glm::quat& rotation);
    void PetDie();
    void PetDieClose();
    /// After a slot load: looks up the creature of id and announces the pet.
    void Load();
    /// Changes the HP within 0..MAX_HP, in the owned record too; at 0 the pet dies.
    void AddHP(float count);
    /// A creature's bite; a bite of 0 or less still costs 1.
    void Attacked(UniqueObject* attacker, float damage);
    /// "Materials/Dino/{name}_{COLOUR}".
    std::string GetMaterialName() const;

private:
    void leave(bool announce);
};

/// The slot record of the live pet, and the live pet of a slot record.
SavePlayerPet MakeSavePlayerPet(const PlayerPet& pet);
PlayerPet GetPet(const SavePlayerPet& record);
