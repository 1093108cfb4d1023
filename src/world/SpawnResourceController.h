#pragma once

#include "world/SpawnController.h"

struct EventResourceSpawn;
struct EventResourceDespawn;

/// The island's resource spawner: hides the listed resources the resource manager has despawned,
/// brings them back on its respawn messages and dissolves them on its despawn messages, logging
/// each one used up.
class SpawnResourceController final : public SpawnController {
public:
    /// The island's one resource spawner; none while no island scene holds one.
    static SpawnResourceController* Instance();

    void Awake() override;
    void OnDestroy() override;

    void AddListener() override;
    void RemoveListener() override;
    void Load() override;
    void ShowDespawned() override;
    void CheckSpawn() override;
    bool isDespawned(std::int32_t uniqueId) override;

    void ActionSpawnStatickObject(const EventResourceSpawn& e);
    void ActionDespawnStatickObject(const EventResourceDespawn& e);
};
