#pragma once

#include "base/AnimalsManager.h"

#include "base/DespawnedObjects.h"
#include "base/ResourceDespawed.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RouletteAwards;
struct NPCTemplate;
namespace engine {
class Random;
}

/// The creature ledger of the running game: the health of every creature met since the game was
/// entered, by unique id (never saved), and the despawn records of killed creatures waiting to
/// come back (saved in the slot). The island scene's spawn controller turns its records into
/// hidden and shown creatures. Main thread only.
class AnimalLedger final : public AnimalsManager, public DespawnedObjects {
public:
    std::vector<ResourceDespawed> despawnResource;
    std::map<std::int32_t, AttackAnimal> attackedAnimals;

    /// The game's ledger, installed for the hub's hits and as the creatures' despawn list.
    static AnimalLedger& Instance();

    AttackAnimal* GetAnimal(std::int32_t uniqueId, std::int32_t typeId) override;
    /// The kill: the despawn message, the health record dropped, and a despawn record due at the
    /// play clock plus the kind's respawn time.
    void Remove(std::int32_t uniqueId) override;
    /// The kill's drops: one item from each weighted list, the kind's own drops, the record's
    /// extra items.
    AnimalLoot AddItem(const AttackAnimal& record) override;
    /// A hit that did not kill reaches the creature's controller.
    void OnAttacked(UniqueObject& creature) override;

    /// No despawn record of the current island has the id.
    bool isNotDespawned(std::int32_t uniqueId) const;
    /// The drops of one kill of the kind, drawn from the random source.
    static RouletteAwards Drops(const NPCTemplate& npc, engine::Random& random);
    /// Raises the spawn message for each record of the current island due at the play time, last
    /// to first, and drops it. Other islands' records wait for their island.
    void CheckSpawn(std::int64_t playTime);
    void ClearHealth() override { attackedAnimals.clear(); }

    // The creatures' despawn list as the slot save keeps it.
    std::vector<ResourceDespawed> GetDespawed() override { return despawnResource; }
    void CopyDespawed(std::vector<ResourceDespawed>& out) override { out = despawnResource; }
    void SetDespawed(const std::vector<ResourceDespawed>& list) override { despawnResource = list; }
    void HideDespawned() override;
    void ShowDespawned() override;
};
