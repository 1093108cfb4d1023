#include "creatures/PlayerPets.h"

#include "core/Installed.h"

namespace {

// Without the pets subsystem the loaded slot's pet records are kept as they came, so a game
// played without it still saves them.
struct KeptPets final : PlayerPets {
    SavePlayerPet pet;
    SavePlayerPetCollection collection;
    SavePlayerPet SavePet() const override { return pet; }
    SavePlayerPetCollection SaveCollection() const override { return collection; }
    void Load(const std::optional<SavePlayerPet>& p,
              const std::optional<SavePlayerPetCollection>& c) override {
        pet = p.value_or(SavePlayerPet{});
        collection = c.value_or(SavePlayerPetCollection{});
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
