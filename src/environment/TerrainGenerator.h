#pragma once

#include "environment/HeightMapGenerator.h"
#include "environment/MeshSettings.h"
#include "environment/TerrainChunk.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Material;
class Transform;
} // namespace engine

/// The endless terrain around a viewer: chunks within the view distance are made (height map and
/// meshes on the worker pool), shown at the level of detail their distance asks for, and given a
/// collider when the viewer comes close. Chunks farther than unloadDistanceFactor × the view
/// distance are unloaded, so a long walk keeps a bounded set of chunks. Needs a
/// ThreadedDataRequester in the scene.
class TerrainGenerator : public engine::Component {
public:
    static constexpr float viewerMoveThresholdForChunkUpdate = 25;
    static constexpr float sqrViewerMoveThresholdForChunkUpdate = 625;

    engine::Ref<engine::GameObject> viewer;
    std::shared_ptr<engine::Material> mapMaterial;
    MeshSettings meshSettings;
    HeightMapSettings heightMapSettings;
    std::vector<LODInfo> detailLevels; ///< nearest first
    int colliderLODIndex = 0;
    /// Beyond this many view distances a chunk is unloaded (kept above 1 so a viewer walking
    /// along an edge does not load and unload the same chunks over and over).
    float unloadDistanceFactor = 1.5f;

    glm::vec2 viewerPosition{0}, viewerPositionOld{0};
    float meshWorldSize = 0;
    int chunksVisibleInViewDst = 0;
    std::map<std::pair<int, int>, std::shared_ptr<TerrainChunk>> terrainChunkDictionary;
    std::vector<TerrainChunk*> visibleTerrainChunks;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Rounds halves to even, as the chunk coordinate of a viewer on a boundary must.
    static int RoundToEven(float v);

private:
    void UpdateVisibleChunks();
    void UnloadFarChunks();
    void OnTerrainChunkVisibilityChanged(TerrainChunk& chunk, bool visible);
    std::vector<glm::ivec2> m_updated; // kept between updates: no allocation once warm
    bool m_started = false;
};
