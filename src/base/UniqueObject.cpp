/*
 * Switches world objects on and off, looks for a house above them and registers those created at
 * run time. Hide and Show stop the running routines first, so that a pending one cannot undo the
 * new state.
 */
#include "base/UniqueObject.h"

#include "base/DynamicResources.h"
#include "base/SkipSerializeMapObject.h"
#include "base/ObjectCell.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

void UniqueObject::SpawnObject() {
    gameObject().setActive(true);
}

void UniqueObject::Hide() {
    if (!alive()) return;
    stopAllRoutines();
    gameObject().setActive(false);
}

void UniqueObject::Show(bool /*edit*/) {
    stopAllRoutines();
    gameObject().setActive(true);
    SetCollider(true);
}

void UniqueObject::SetCollider(bool value) {
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        c->setEnabled(value);
}

bool UniqueObject::CheckOnBuilding() const {
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!physics) return false;
    const engine::Ray ray{transform().position() + glm::vec3(0, 1000, 0), {0, -1, 0}};
    // Kept per thread so the check allocates nothing once warm; it runs on the main thread.
    thread_local std::vector<engine::RaycastHit> hits;
    physics->sphereCastAll(ray, 10.0f, engine::PhysicsWorld::kUnlimited, hits);
    // Goes through all the hits, as other colliders may come before the house in the list.
    for (const engine::RaycastHit& hit : hits)
        if (hit.tag() == "House") return true;
    return false;
}

void UniqueObject::SetDynamicId() {
    // The id comes before the cell's insertion, so the cell receives an object that already has
    // its identity. Without a cell the object still gets its id and its dynamic mark.
    uniqueId = DynamicResources::Current().RegisterDynamicResource(*this);
    if (myCell) myCell->InsertDynamicUnique(this);
    m_isDynamic = true;
}

bool UniqueObject::SkipSerialize() const {
    // Looks at the direct parent only; a root object has none and gives false.
    const engine::Transform* parent = transform().parent();
    return parent && parent->gameObject().getComponent<SkipSerializeMapObject>() != nullptr;
}
