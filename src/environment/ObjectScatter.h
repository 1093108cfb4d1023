#pragma once

#include "environment/TerrainMesh.h"

#include "engine/random/Random.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <vector>

/// An object template as the scatterer sees it: its name and the box its renderers fill around
/// its pivot. A template with an empty name is an entry left unfilled.
struct ScatterTemplate {
    std::string name;
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};
    glm::quat rotation{1, 0, 0, 0};
};

/// One group of scattered objects.
struct ObjectDataVariables {
    std::string groupName;
    std::vector<ScatterTemplate> objectsToSpawn;
    int numberOfObjects = 10;
    bool spawnOnPivot = false;
    bool spawnOnFlat = false;
    bool randomOrientation = false;
    bool orientToSurface = false;
    /// Ground must rise more than this above the lowest terrain height.
    float beachProximity = 0;
    float verticalSpawnOffset = 0;
    /// The group is kept out of the way of the rock test for the rest of the run.
    bool spawnOnThatGroup = false;
    /// Ground must also stay below this height above the base (sea creatures, beach sand).
    std::optional<float> highestAboveBase;
};

struct ObjectsData {
    bool updateSceneObjects = true;
    std::vector<ObjectDataVariables> arraysOfObjects;
};

struct ScatteredObject {
    int group = 0;
    int templateIndex = 0;
    std::string name;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 boundsMin{0}; ///< world box of the placed object
    glm::vec3 boundsMax{0};
    std::string layer;
};

struct ScatterRun {
    std::vector<std::string> groups; ///< the group holders made, in order
    std::vector<ScatteredObject> objects;
    std::string error; ///< why the run ended early; objects placed before it stay
};

/// Where the scatterer looks and how it decides.
struct ScatterSurface {
    const TerrainMeshData* terrain = nullptr;
    float radius = 0;    ///< points are drawn in a disc this wide around the terrain's centre
    float baseY = 0;     ///< the terrain object's height
    float minHeight = 0; ///< of the height settings, in world units above baseY
    float maxHeight = 0;
    /// Layers whose placed objects stop later ones (the rock test).
    std::vector<std::string> rockLayers{"StaticShadowCaster"};
};

namespace ObjectScatter {

inline constexpr const char* kTempLayer = "TempLayer";
inline constexpr const char* kStaticShadowCaster = "StaticShadowCaster";

/// Up to 1000 attempts per group: a random point of the disc cast down onto the terrain, refused
/// when it hits an object already placed, lies too low, or (on request) is not flat enough under
/// the footprint; accepted objects are turned and placed.
ScatterRun RandomlyPlaceObjectsOnSurface(const ObjectsData& data, const ScatterSurface& surface,
                                         engine::Random& rng);

} // namespace ObjectScatter
