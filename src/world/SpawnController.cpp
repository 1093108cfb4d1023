/*
 * Maintains the list of objects reported by the loaded world cells and runs a periodic check for
 * the derived kind. Cell events of the controller's own type add or remove entries, and the
 * virtual hooks supply what differs between kinds. Entries can lose their object at any time, so
 * the walks test each reference before using it. Calls by id do nothing when the id is not listed.
 */
#include "world/SpawnController.h"

#include "base/UniqueObject.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"

#include <algorithm>

void SpawnController::Awake() {
    startRoutine(respawnRoutine());
    // The call is virtual, so a derived class subscribes its own messages here. OnDestroy undoes
    // both subscriptions in reverse order.
    AddListener();
    Events::instance().AddListener(this, &SpawnController::ActionUpdateObjectsList);
}

void SpawnController::OnDestroy() {
    Events::instance().RemoveListener(this, &SpawnController::ActionUpdateObjectsList);
    RemoveListener();
}

engine::Routine SpawnController::respawnRoutine() {
    for (;;) {
        // Waiting comes first, so the first check runs only after a full interval.
        co_await engine::waitSeconds(WAIT_TIME);
        CheckSpawn();
    }
}

void SpawnController::ActionUpdateObjectsList(const EventUpdateWorldCell& e) {
    if (e.type != spawnControllerType) return;
    if (e.isLoad)
        AddObjects(e.listObj);
    else
        RemoveObjects(e.listObj);
}

void SpawnController::AddObjects(const std::vector<UniqueObject*>* list) {
    if (!list) return;
    for (UniqueObject* o : *list)
        AddObject(o);
}

void SpawnController::AddObject(UniqueObject* obj) {
    if (!obj) return;
    // Listing must come before the despawn test, because HideStaticObject finds the object through
    // this list.
    objects.emplace_back(obj);
    if (isDespawned(obj->uniqueId)) HideStaticObject(obj->uniqueId);
}

void SpawnController::RemoveObjects(const std::vector<UniqueObject*>* list) {
    if (!list) return;
    for (const UniqueObject* o : *list)
        RemoveObject(o);
}

void SpawnController::RemoveObject(const UniqueObject* obj) {
    if (!obj) return;
    // Entries are matched by id and not by address: with ids 4, 4 and 9 listed, removing an object
    // with id 4 leaves only 9.
    const std::int32_t id = obj->uniqueId;
    // Entries whose object is already gone go too: they can never be found again.
    std::erase_if(objects, [&](const engine::Ref<UniqueObject>& r) {
        const UniqueObject* o = r.get();
        return !o || o->uniqueId == id;
    });
}

UniqueObject* SpawnController::GetObjectsById(std::int32_t uniqueId) const {
    for (const engine::Ref<UniqueObject>& r : objects)
        if (UniqueObject* o = r.get(); o && o->uniqueId == uniqueId) return o;
    return nullptr;
}

void SpawnController::HideStaticObject(std::int32_t uniqueId) {
    if (UniqueObject* o = GetObjectsById(uniqueId)) o->Hide();
}

void SpawnController::ShowStaticObject(std::int32_t uniqueId) {
    // The argument is Show's editor flag; this is a show during play.
    if (UniqueObject* o = GetObjectsById(uniqueId)) o->Show(false);
}

void SpawnController::SpawnStatickObject(std::int32_t uniqueId) {
    if (UniqueObject* o = GetObjectsById(uniqueId)) o->SpawnObject();
}

void SpawnController::DespawnStatickObject(UniqueObject* obj) {
    if (obj && obj->alive()) obj->DespawnObject();
}

std::vector<glm::vec3> SpawnController::GetObject(std::int32_t typeId) const {
    std::vector<glm::vec3> out;
    for (const engine::Ref<UniqueObject>& r : objects) {
        const UniqueObject* o = r.get();
        if (!o || o->typeId != typeId || !o->gameObject().activeInHierarchy()) continue;
        const engine::Transform* t = o->transform().find("TargetObject");
        out.push_back((t ? *t : o->transform()).position());
    }
    return out;
}
