#pragma once

#include "base/UniqueObjectType.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class UniqueObject;
struct EventUpdateWorldCell;

/// Base of the respawn controllers of resources and creatures. It keeps the objects of its kind
/// that the loaded cells hold, hides a newly listed object its manager reports as despawned,
/// finds objects by unique id for the spawn and despawn messages, and runs its kind's respawn
/// check every WAIT_TIME seconds of game time.
class SpawnController : public engine::Component {
public:
    static constexpr float WAIT_TIME = 5.0f;

    UniqueObjectType spawnControllerType = UniqueObjectType::Unique;
    /// The listed objects, in the order the cells reported them; entries read none once their
    /// object is gone.
    std::vector<engine::Ref<UniqueObject>> objects;

    /// Subscribes the kind's own messages.
    virtual void AddListener() {}
    virtual void RemoveListener() {}
    /// Hides the objects despawned in the manager's current state.
    virtual void Load() {}
    /// Shows them again.
    virtual void ShowDespawned() {}
    /// The kind's respawn check.
    virtual void CheckSpawn() {}
    virtual bool isDespawned(std::int32_t /*uniqueId*/) { return false; }

    void ActionUpdateObjectsList(const EventUpdateWorldCell& e);
    void AddObjects(const std::vector<UniqueObject*>* list);
    /// Lists the object; hides it at once when its manager has it despawned.
    void AddObject(UniqueObject* obj);
    /// Drops every listed entry with the unique id of any object of the list.
    void RemoveObjects(const std::vector<UniqueObject*>* list);
    void RemoveObject(const UniqueObject* obj);
    /// The first listed object with the id; none when no loaded cell holds it.
    UniqueObject* GetObjectsById(std::int32_t uniqueId) const;
    void HideStaticObject(std::int32_t uniqueId);
    void ShowStaticObject(std::int32_t uniqueId);
    void SpawnStatickObject(std::int32_t uniqueId);
    void DespawnStatickObject(UniqueObject* obj);
    /// Where the listed, active objects of a kind stand (their "TargetObject" child when they
    /// have one), in list order.
    std::vector<glm::vec3> GetObject(std::int32_t typeId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine respawnRoutine();
};
