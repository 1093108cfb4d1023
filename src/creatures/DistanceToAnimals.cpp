#include "creatures/DistanceToAnimals.h"

#include "creatures/AnimalObject.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/SpawnAnimalController.h"

#include "engine/objects/GameObject.h"

void DistanceToAnimals::Update() {
    const SpawnAnimalController* spawner = SpawnAnimalController::Instance();
    if (!spawner) return;
    const glm::vec3 viewer = transform().position();
    for (const engine::Ref<UniqueObject>& r : spawner->objects) {
        UniqueObject* u = r.get();
        if (!u || !u->gameObject().activeInHierarchy()) continue;
        if (auto* c = u->gameObject().getComponent<NPCAnimalController>(); c && c->enabled())
            c->UpdateDinoIndicators(viewer);
    }
}
