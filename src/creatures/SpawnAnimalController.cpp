/*
 * Applies the creature ledger's state to the objects of the loaded scene. Spawn and despawn events
 * act on one object by its unique id, while Load and ShowDespawned walk the same ledger records to
 * hide or show objects in bulk. The records and the respawn timing stay in AnimalLedger.
 */
#include "creatures/SpawnAnimalController.h"

#include "creatures/AnimalLedger.h"

#include "player/MyPlayer.h"
#include "base/UniqueObject.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

void SpawnAnimalController::Awake() {
    SpawnController::Awake();
    s_instance = engine::Ref<SpawnAnimalController>(this);
}

void SpawnAnimalController::OnDestroy() {
    SpawnController::OnDestroy();
    // A newer controller may have taken the reference already, and it must keep it.
    if (s_instance.get() == this) s_instance = {};
}

void SpawnAnimalController::AddListener() {
    Events::instance().AddListener(this, &SpawnAnimalController::ActionSpawn);
    Events::instance().AddListener(this, &SpawnAnimalController::ActionDespawn);
}

void SpawnAnimalController::RemoveListener() {
    Events::instance().RemoveListener(this, &SpawnAnimalController::ActionSpawn);
    Events::instance().RemoveListener(this, &SpawnAnimalController::ActionDespawn);
}

void SpawnAnimalController::ActionSpawn(const EventAnimalSpawn& e) {
    SpawnStatickObject(e.objectUniqueId);
}

void SpawnAnimalController::ActionDespawn(const EventAnimalDespawn& e) {
    DespawnStatickObject(GetObjectsById(e.objectUniqueId));
}

void SpawnAnimalController::Load() {
    // The ledger's list can hold records of other islands, which are passed over here.
    for (const ResourceDespawed& r : AnimalLedger::Instance().despawnResource)
        if (r.IsCurrentIsland()) HideStaticObject(r.id);
}

void SpawnAnimalController::ShowDespawned() {
    for (const ResourceDespawed& r : AnimalLedger::Instance().despawnResource)
        if (r.IsCurrentIsland()) ShowStaticObject(r.id);
}

void SpawnAnimalController::CheckSpawn() {
    AnimalLedger::Instance().CheckSpawn(MyPlayer::instance().statistic.time);
}

bool SpawnAnimalController::isDespawned(std::int32_t uniqueId) {
    return !AnimalLedger::Instance().isNotDespawned(uniqueId);
}
