/*
 * Keeps the live pet and the owned creatures, copies both into and out of the save record, and
 * hands riding, pose and leaving requests to the current PetSurroundings. The two records point at
 * each other, so code that replaces either must call wire() before they are used together. Load,
 * Reset and the constructor all end up with that link in place.
 */
#include "creatures/PetKeeper.h"

#include "creatures/PanelInteractionRide.h"

#include "creatures/NPCCollection.h"
#include "creatures/PetController.h"
#include "creatures/PetSurroundings.h"
#include "creatures/TameManager.h"

#include "base/SaveLoad.h"

#include "core/ParseObjects.h"

PetKeeper::PetKeeper() {
    wire();
}

PetKeeper& PetKeeper::Instance() {
    static PetKeeper keeper;
    return keeper;
}

// The pointers lead to this object's own members, so a copied keeper would point back into the one
// it came from.
void PetKeeper::wire() {
    pet.collection = &petCollection;
    petCollection.pet = &pet;
}

void PetKeeper::TakeScenePose() {
    if (auto pose = PetSurroundings::Current().PetPose()) {
        pet.position = pose->first;
        pet.rotation = pose->second;
    }
}

void PetKeeper::PanelPetDie() {
    PetSurroundings::Current().PetLeft();
}

void PetKeeper::Saddle() {
    if (pet.IsInit()) PetSurroundings::Current().Ride(true);
}

void PetKeeper::UnSaddle() {
    if (pet.isRiding) PetSurroundings::Current().Ride(false);
}

void PetKeeper::FillSave(SaveLoad& r) const {
    r.playerPet = MakeSavePlayerPet(pet);
    SavePlayerPetCollection owned;
    owned.pets = petCollection.pets;
    r.petCollection = std::move(owned);
}

// The active pet is read first, then the owned creatures, because the ownership check below needs
// both.
void PetKeeper::Load(const SaveLoad& r) {
    if (r.playerPet) {
        pet = GetPet(*r.playerPet);
    } else {
        pet = PlayerPet{};
    }
    petCollection = PlayerPetCollection{};
    wire();
    if (r.petCollection && r.petCollection->pets) petCollection.pets = *r.petCollection->pets;
    // A pet with no HP left, of a creature the table lacks, or that the slot does not own
    // cannot be out: the records of a game saved with no pet hold a default pet at 0 HP.
    const bool owned = !r.petCollection || !pet.template_ || petCollection.isTame(pet.template_->name);
    // A record without owned creatures passes as owned, since the step after this one adds its pet
    // to the collection. A pet at 0 HP is dropped even when it is owned.
    if (!pet.template_ || pet.HP <= 0 || !owned) {
        // The stance is read before the pet is replaced, so it outlives a pet that cannot be out.
        const PlayerPetType stance = pet.type;
        pet = PlayerPet{};
        pet.type = stance;
        wire();
    }
    if (!r.petCollection && pet.template_) petCollection.BuyPet(*pet.template_, NPCColorEnum::NORMAL);
    pet.Load();
}

void PetKeeper::Reset() {
    pet = PlayerPet{};
    petCollection = PlayerPetCollection{};
    wire();
}

std::vector<AdminPets::Creature> PetKeeper::TamableCreatures() {
    std::vector<Creature> out;
    auto table = ParseObjects::instance().npcs();
    if (!table) return out;
    for (const NPCTemplate* t : table->GetTame())
        out.push_back({t->GetNameLocalization(), nullptr});
    return out;
}

void PetKeeper::SetPetHP(float hp) {
    if (!pet.IsInit()) return;
    pet.HP = hp;
    // HP is held both in the live pet and under the creature's name in the collection, so both are
    // set.
    if (pet.template_) petCollection.SetHP(pet.template_->name, hp);
}

// The index is a position in GetTame(), the same order in which TamableCreatures() lists them. An
// index outside that list does nothing.
void PetKeeper::AddPet(int creatureIndex) {
    auto table = ParseObjects::instance().npcs();
    if (!table) return;
    const auto tame = table->GetTame();
    if (creatureIndex < 0 || std::size_t(creatureIndex) >= tame.size()) return;
    const NPCTemplate& t = *tame[std::size_t(creatureIndex)];
    if (petCollection.isDie(t.name)) petCollection.Resurrect(t);
    petCollection.BuyPet(t, NPCColorEnum::NORMAL);
    petCollection.CallPet(t, NPCColorEnum::NORMAL);
}

void PetKeeper::RideTap(const glm::vec2& screenPoint) {
    PanelInteractionRide* ride = PanelInteractionRide::Instance();
    if (ride && ride->isShow) ride->OnPointerDown(screenPoint);
}

bool PetKeeper::PatPet() {
    TameManager* tame = TameManager::Instance();
    if (!tame || !tame->Pet || !tame->petController) return false;
    tame->petController->OnPatMe();
    return true;
}
