#pragma once

#include "world/SpawnController.h"

#include "engine/objects/Object.h"

struct EventAnimalSpawn;
struct EventAnimalDespawn;

/// The island scene's one creature spawn controller: it lists the creatures of the loaded cells
/// and turns the ledger's kill and respawn messages into their death and return.
class SpawnAnimalController final : public SpawnController {
public:
    static SpawnAnimalController* Instance() { return s_instance.get(); }

    SpawnAnimalController() { spawnControllerType = UniqueObjectType::Animal; }

    void AddListener() override;
    void RemoveListener() override;
    /// Hides the listed creatures killed in the ledger's current state.
    void Load() override;
    /// Shows them again.
    void ShowDespawned() override;
    /// The ledger's respawn check at the play clock.
    void CheckSpawn() override;
    bool isDespawned(std::int32_t uniqueId) override;

    void Awake() override;
    void OnDestroy() override;

private:
    void ActionSpawn(const EventAnimalSpawn& e);
    void ActionDespawn(const EventAnimalDespawn& e);
    inline static engine::Ref<SpawnAnimalController> s_instance;
};
