#pragma once

#include "creatures/AdminPets.h"
#include "creatures/PlayerPet.h"
#include "creatures/PlayerPetCollection.h"
#include "base/PlayerPets.h"

/// The hub's pets: the live active pet and the owned creatures, their part of the slot record,
/// and the admin panel's view of them. A new game and a load replace both records.
class PetKeeper final : public PlayerPets, public AdminPets {
public:
    PlayerPet pet;
    PlayerPetCollection petCollection;

    PetKeeper();
    PetKeeper(const PetKeeper&) = delete;
    PetKeeper& operator=(const PetKeeper&) = delete;

    static PetKeeper& Instance();

    bool IsInit() const override { return pet.IsInit(); }
    bool isRiding() const override { return pet.isRiding; }
    void SetRiding(bool riding) override { pet.isRiding = riding; }
    bool PatPet() override;
    void RideTap(const glm::vec2& screenPoint) override;
    void TakeScenePose() override;
    void PetDie() override { pet.PetDie(); }
    void PetDieClose() override { pet.PetDieClose(); }
    void PanelPetDie() override;
    void Saddle() override;
    void UnSaddle() override;
    void AddHP(float amount) override { pet.AddHP(amount); }
    std::string PetName() const override { return pet.IsInit() ? pet.name : std::string(); }
    bool OwnsCreature(const std::string& name) const override { return petCollection.isTame(name); }
    void FillSave(SaveLoad& record) const override;
    /// The slot's pet and owned creatures; a pet at no HP, of no known creature, or not owned
    /// stays in the stable. A file without owned creatures owns its active pet in NORMAL.
    void Load(const SaveLoad& record) override;
    void Reset() override;

    std::vector<Creature> TamableCreatures() override;
    float PetHP() override { return pet.HP; }
    float PetMaxHP() override { return pet.MAX_HP(); }
    void SetPetHP(float hp) override;
    void AddPetHP(float count) override { pet.AddHP(count); }
    void AddPet(int creatureIndex) override;

private:
    void wire();
};
