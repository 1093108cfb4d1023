/*
 * Creates a grass object from the template, remembers it in one static reference shared by every
 * spawner, then hands the baked maps to its terrain creator before starting it.
 */
#include "environment/DynamicGrassSpawner.h"

#include "environment/HeightMapTerrainCreator.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

namespace {

engine::Ref<engine::GameObject>& last() {
    static engine::Ref<engine::GameObject> instance;
    return instance;
}

} // namespace

engine::GameObject* DynamicGrassSpawner::newGrassInstance() {
    return last().get();
}

void DynamicGrassSpawner::InitializeGrass(engine::GameObject* orthodoxTerrainRoot) {
    if (!grassTemplate) return;
    engine::GameObject* grass = grassTemplate(engine());
    if (!grass) return;
    // Recorded before the creator check, so newGrassInstance returns the object even when it has
    // no creator.
    last() = grass;
    auto* creator = grass->getComponent<HeightMapTerrainCreator>();
    if (!creator) {
        engine::Log::error("The grass template {} has no terrain creator", grass->name());
        return;
    }
    creator->heightMap = heightMap;
    creator->splatMap = splatMap;
    creator->worldNormalMap = normalMap;
    creator->orthodoxTerrainRoot = orthodoxTerrainRoot;
    // Replaces the object only where the template already names one; otherwise the spawner's is
    // ignored.
    if (creator->disableVisibilityOfGO) creator->disableVisibilityOfGO = disableVisibilityOfGO;
    creator->Init();
    engine::Log::info("Grass spawned over {}", orthodoxTerrainRoot ? orthodoxTerrainRoot->name() : "nothing");
}
