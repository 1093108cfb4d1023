#include "base/PlayerPets.h"

#include "core/Installed.h"
#include "base/SavePlayerPet.h"
#include "base/SaveLoad.h"

namespace {

// Without the pets subsystem the loaded slot's pet records are kept as they came, so a game
// played without it still saves them.
struct KeptPets final : PlayerPets {
    SavePlayerPet pet;
    SavePlayerPetCollection collection;
    void FillSave(SaveLoad& r) const override {
        r.playerPet = pet;
        r.petCollection = collection;
    }
    void Load(const SaveLoad& r) override {
        pet = r.playerPet.value_or(SavePlayerPet{});
        collection = r.petCollection.value_or(SavePlayerPetCollection{});
    }
    void Reset() override {
        pet = {};
        collection = {};
    }
};

Installed<PlayerPets, KeptPets> g_pets;

} // namespace

PlayerPets& PlayerPets::Current() {
    return g_pets.get();
}
void PlayerPets::Install(PlayerPets* p) {
    g_pets.set(p);
}
