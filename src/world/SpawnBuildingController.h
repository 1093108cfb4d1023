#pragma once

#include "base/BuildFloor.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class BuildBlock;
class BuildScript;
struct EventBuildingDespawn;
struct EventBuildingSpawn;

namespace Verdane::Building {
class BuildingTemplate;
}

/// The island's placed building pieces: it makes a piece's object when the registry announces
/// it and gives it back to the pool when the registry removes it (dropping the piece's leftovers),
/// counts down the pieces with a limited life on their markers, and runs the registry's expiry
/// check at once and then every WAIT_TIME seconds of game time.
class SpawnBuildingController : public engine::Component {
public:
    static constexpr float WAIT_TIME = 5.0f;

    static SpawnBuildingController* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject>
        parent; ///< where the pieces are put; the controller's own object without one
    engine::Ref<BuildScript> buildScript; ///< makes the pieces' objects
    /// The pieces present on the island, in the order they were made.
    std::vector<engine::Ref<BuildBlock>> buildings;

    void BuildingSpawnListener(const EventBuildingSpawn& e);
    void BuildingDespawnListener(const EventBuildingDespawn& e);
    void BuildingSpawn(Verdane::Building::BuildingTemplate& record);
    void BuildingDespawn(std::int32_t id);
    /// Gives every present piece back to the pool, leaving nothing behind: the registry is
    /// about to take another game's records.
    void Clear();

    /// The first piece with the unique id; none when absent.
    BuildBlock* GetBuildBlock(std::int32_t uniqueId) const;
    /// Every piece whose anchor lies within the radius of the position.
    std::vector<BuildBlock*> GetBuildBlock(const glm::vec3& position, float radius) const;
    /// True when a piece of the build type (any piece for `any`) stands at a squared distance
    /// below 50 from the position.
    bool CheckPosition(BuildFloor type, const glm::vec3& position) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine expiryRoutine();
    engine::Routine destroyTimer(std::int32_t id, engine::Ref<engine::GameObject> indicator, float seconds);

    static engine::Ref<SpawnBuildingController> s_instance;
};
