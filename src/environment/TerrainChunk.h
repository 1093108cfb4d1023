#pragma once

#include "environment/HeightMapGenerator.h"
#include "environment/MeshSettings.h"

#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
class Transform;
} // namespace engine

/// One level of detail and the distance up to which it is shown.
struct LODInfo {
    int lod = 0; ///< 0..4
    float visibleDstThreshold = 0;
    float sqrVisibleDstThreshold() const { return visibleDstThreshold * visibleDstThreshold; }
};

/// A chunk's mesh at one level, asked for once and made on a worker.
class LODMesh {
public:
    explicit LODMesh(int lod) : lod(lod) {}
    std::shared_ptr<engine::Mesh> mesh;
    bool hasRequestedMesh = false;
    bool hasMesh = false;
    int lod;
    std::function<void()> updateCallback;

    /// keepAlive: the chunk; a result that arrives after it was unloaded is dropped.
    void RequestMesh(const std::shared_ptr<const HeightMap>& heightMap, const MeshSettings& meshSettings,
                     std::weak_ptr<void> keepAlive);
};

/// One square of the endless terrain: its height map made on a worker, the level of detail its
/// distance from the viewer asks for, and a collider once the viewer comes close.
class TerrainChunk : public std::enable_shared_from_this<TerrainChunk> {
public:
    static constexpr float colliderGenerationDistanceThreshold = 5;

    glm::ivec2 coord{0};
    glm::vec2 sampleCentre{0};
    glm::vec2 boundsCentre{0}, boundsSize{0};
    engine::Ref<engine::GameObject> meshObject;
    std::vector<LODInfo> detailLevels;
    std::vector<std::unique_ptr<LODMesh>> lodMeshes;
    int colliderLODIndex = 0;
    std::shared_ptr<const HeightMap> heightMap;
    bool heightMapReceived = false;
    int previousLODIndex = -1;
    bool hasSetCollider = false;
    float maxViewDst = 0;
    HeightMapSettings heightMapSettings;
    MeshSettings meshSettings;
    engine::Ref<engine::GameObject> viewer;
    std::function<void(TerrainChunk&, bool)> onVisibilityChanged;

    TerrainChunk(glm::ivec2 coord, const HeightMapSettings& heightMapSettings, const MeshSettings& meshSettings,
                 std::vector<LODInfo> detailLevels, int colliderLODIndex, engine::Transform& parent,
                 engine::GameObject& viewer, std::shared_ptr<engine::Material> material);
    ~TerrainChunk();
    TerrainChunk(const TerrainChunk&) = delete;
    TerrainChunk& operator=(const TerrainChunk&) = delete;

    /// Asks for the height map (call once the chunk is held by a shared pointer).
    void Load();
    void UpdateTerrainChunk();
    void UpdateCollisionMesh();
    void SetVisible(bool visible);
    bool IsVisible() const;
    /// Distance in the plane from the viewer to the chunk's square (0 inside).
    float ViewerDistance() const;

private:
    void wireLevels();
};
