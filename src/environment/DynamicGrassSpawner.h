#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <memory>

namespace engine {
class Engine;
class GameObject;
class Texture;
} // namespace engine

/// Makes the vertex-fetch grass over a terrain that a producer has just baked: an instance of
/// the grass template (an object with a HeightMapTerrainCreator) given the producer's maps.
class DynamicGrassSpawner : public engine::Component {
public:
    /// Makes the grass object; none: nothing is spawned.
    std::function<engine::GameObject*(engine::Engine&)> grassTemplate;
    std::shared_ptr<const engine::Texture> heightMap, normalMap, splatMap;
    engine::Ref<engine::GameObject> disableVisibilityOfGO;

    /// The grass object made last, while it lives.
    static engine::GameObject* newGrassInstance();

    /// Spawns the grass over `orthodoxTerrainRoot` and initialises its creator.
    void InitializeGrass(engine::GameObject* orthodoxTerrainRoot);
};
