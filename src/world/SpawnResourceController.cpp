/*
 * Connects the listed resource objects with ResourceManager and the records of despawned
 * resources. The base class keeps the list and times the checks; this class answers its hooks from
 * the manager and turns spawn and despawn events into calls on the listed objects. While
 * installed, it also supplies run-time ids through DynamicResources.
 */
#include "world/SpawnResourceController.h"

#include "world/ResourceManager.h"
#include "base/ResourcesTemplate.h"
#include "base/UniqueObject.h"

#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "base/PlayerActionLog.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

namespace {
SpawnResourceController* g_instance = nullptr;

// While an island's resources are listed, run-time ids come from the current hub's manager.
struct HubDynamicResources final : DynamicResources {
    // The manager is asked for at each call and not kept, so a change of the current one is
    // followed.
    int RegisterDynamicResource(UniqueObject& object) override {
        return ResourceManager::Instance().RegisterDynamicResource(object);
    }
} g_hubIds;
} // namespace

SpawnResourceController* SpawnResourceController::Instance() {
    return g_instance;
}

void SpawnResourceController::Awake() {
    // Set before the base Awake subscribes to cell events, since those are filtered by this type.
    spawnControllerType = UniqueObjectType::Unique;
    SpawnController::Awake();
    g_instance = this;
    DynamicResources::Install(&g_hubIds);
}

void SpawnResourceController::OnDestroy() {
    // A spawner that woke later has replaced both the instance and the id source, so an older one
    // must leave them alone.
    if (g_instance == this) {
        g_instance = nullptr;
        DynamicResources::Install(nullptr);
    }
    SpawnController::OnDestroy();
}

void SpawnResourceController::AddListener() {
    Events::instance().AddListener(this, &SpawnResourceController::ActionSpawnStatickObject);
    Events::instance().AddListener(this, &SpawnResourceController::ActionDespawnStatickObject);
}

void SpawnResourceController::RemoveListener() {
    Events::instance().RemoveListener(this, &SpawnResourceController::ActionSpawnStatickObject);
    Events::instance().RemoveListener(this, &SpawnResourceController::ActionDespawnStatickObject);
}

void SpawnResourceController::Load() {
    // Records of other islands are skipped. An id whose object is not listed yet has no effect
    // here; AddObject hides that object when its cell reports it.
    for (const ResourceDespawed& r : DespawnedObjects::Resources().GetDespawed())
        if (r.IsCurrentIsland()) HideStaticObject(r.id);
}

void SpawnResourceController::ShowDespawned() {
    for (const ResourceDespawed& r : DespawnedObjects::Resources().GetDespawed())
        if (r.IsCurrentIsland()) ShowStaticObject(r.id);
}

void SpawnResourceController::CheckSpawn() {
    MyPlayer& hub = MyPlayer::instance();
    ResourceManager::Instance().CheckResources(hub.statistic.time);
}

bool SpawnResourceController::isDespawned(std::int32_t uniqueId) {
    return !ResourceManager::Instance().isNotDespawned(uniqueId);
}

void SpawnResourceController::ActionSpawnStatickObject(const EventResourceSpawn& e) {
    SpawnStatickObject(e.objectUniqueId);
}

void SpawnResourceController::ActionDespawnStatickObject(const EventResourceDespawn& e) {
    // May be none when the object is not listed. The destruction is logged all the same, and
    // DespawnStatickObject accepts null.
    UniqueObject* found = GetObjectsById(e.objectUniqueId);
    PlayerAction a;
    a.kind = PlayerAction::Kind::Destruction;
    a.whatKind = PlayerAction::What::Resource;
    a.what = e.resourcesTemplate ? e.resourcesTemplate->name : std::string();
    // The logged place is the player's and not the resource's, so it is available even without a
    // listed object.
    const glm::vec3 p = PlayerScene::Current().position();
    a.x = p.x;
    a.z = p.z;
    PlayerActionLog::Current().AddAction(a);
    DespawnStatickObject(found);
}
