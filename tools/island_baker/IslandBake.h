#pragma once

#include "environment/HeightMapProducer.h"
#include "environment/ObjectScatter.h"
#include "environment/TerrainErosion.h"
#include "environment/TerrainMesh.h"
#include "environment/TerrainTextureArray.h"
#include "environment/TerrainTextureProducer.h"
#include "world/WorldCellFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// What a scattered group becomes in the baked island.
enum class BakedKind { Static, Resource, Creature };

struct BakedGroup {
    BakedKind kind = BakedKind::Static;
    std::int32_t typeId = 0; ///< resource or creature kind
    /// Swimmers are put on the sea surface above the ground found for them.
    bool onSeaSurface = false;
    /// Objects scattered nearer the enter point than this (on the ground plane) are left out, so
    /// what a newcomer meets first is what the first tools and the first sword can handle.
    float clearOfStart = 0;
    ObjectDataVariables scatter;
};

/// Everything an island is made from; equal recipes give equal bytes.
struct IslandRecipe {
    std::int32_t islandId = 0;
    std::string sceneName;
    int resolution = 256;
    float meshScale = 400;     ///< the terrain spans −meshScale .. +meshScale
    float elevationScale = 60; ///< world height of a map value of 1
    float seaLevel = 8;        ///< world height of the sea surface
    HeightMapProducerSettings heightMap;
    TerrainErosionSettings erosion;
    int erosionDroplets = 50000;
    std::uint64_t scatterSeed = 1;
    std::vector<TerrainLayer> layers;
    std::vector<glm::vec4> channelTints; ///< one procedural ground texture per channel
    std::vector<BakedGroup> groups;      ///< scattered in order
};

/// The recipe of the start island: every resource kind and creature of the content set.
IslandRecipe IslandZeroRecipe();

/// Navigation area numbers the scene description uses.
struct NavAreaNumbers {
    static constexpr int walkable = 0;
    static constexpr int Water = 3;
    static constexpr int OnWater = 4;
    static constexpr int Dno = 5;
};

struct BakedIsland {
    IslandRecipe recipe;
    FloatGrid heights; ///< after erosion, 0..1-ish
    TerrainMeshData mesh;
    Rgba8Image normalMap, splatMap, colourMap;
    PackedHeightMap packedHeights; ///< what the run-time terrain and grass read the ground from
    TerrainTextureArray groundTextures;
    WorldToCellPointCollection cells;
    std::size_t statics = 0, resources = 0, creatures = 0;
    glm::vec3 enterPoint{0};
    std::vector<std::string> log;
};

/// Generates the terrain, bakes its maps, scatters and numbers the objects and fills the cells.
/// False with the reason when the recipe cannot make an island.
bool BakeIsland(const IslandRecipe& recipe, BakedIsland& out, std::string& error);

/// Writes the island's files into dir: the scene description "<scene>.scene" and the files it
/// names. False with the reason on failure.
bool WriteBakedIsland(const BakedIsland& island, const std::filesystem::path& dir, std::string& error);

/// The text of the scene description (documented at its writer).
std::string SceneDescription(const BakedIsland& island);
