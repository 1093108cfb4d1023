/*
 * Each frame, walks the spawner's objects by index and passes the viewer's position to each
 * active, enabled controller, which refreshes its own indicator panel.
 */
#include "creatures/DistanceToAnimals.h"

#include "creatures/AnimalObject.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/SpawnAnimalController.h"

#include "engine/objects/GameObject.h"

void DistanceToAnimals::Update() {
    const SpawnAnimalController* spawner = SpawnAnimalController::Instance();
    if (!spawner) return;
    const glm::vec3 viewer = transform().position();
    m_found.resize(spawner->objects.size());
    for (std::size_t i = 0; i < spawner->objects.size(); ++i) {
        UniqueObject* u = spawner->objects[i].get();
        if (!u || !u->gameObject().activeInHierarchy()) continue;
        const engine::GameObject& o = u->gameObject();
        Found& f = m_found[i];
        NPCAnimalController* c = f.controller.get();
        // An entry is kept by list index, so a reordered list or a changed component list forces a
        // new lookup. The null test comes first because the last test dereferences c.
        if (!c || f.object != &o || f.version != o.componentsVersion() || &c->gameObject() != &o) {
            c = o.getComponent<NPCAnimalController>();
            f = {&o, o.componentsVersion(), c};
        }
        if (c && c->enabled()) c->UpdateDinoIndicators(viewer);
    }
}
