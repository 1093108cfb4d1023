#pragma once

#include "environment/FloatGrid.h"
#include "environment/HeightMapProducer.h"
#include "environment/TerrainErosion.h"
#include "environment/TerrainMesh.h"
#include "environment/TerrainTextureProducer.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>

namespace engine {
class Material;
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class Texture;
} // namespace engine

/// A content tool that builds one square island in play: a noise height map with an island
/// falloff, eroded by droplets (at once, or a slice a frame with the mesh shown after each),
/// turned into a mesh with a collider; then the height, normal and splat maps are baked from it
/// and the vertex-fetch grass is spawned over it when a DynamicGrassSpawner sits beside it.
class TerrainMeshProducer : public engine::Component {
public:
    int resolution = 256; ///< 32..1024
    float meshScale = 6300;
    float meshElevationScale = 1000;
    std::shared_ptr<engine::Material> terrainMeshMaterial;
    TerrainTextureProducerSettings terrainTextureProducerSettings;
    HeightMapProducerSettings heightMapProducerSettings;
    TerrainErosionSettings terrainErosionSettings;
    int numErosionIterations = 50000;
    bool animateErosion = false;
    int iterationsPerFrame = 10000;

    FloatGrid heightMap;
    std::shared_ptr<engine::Mesh> terrainMesh;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshCollider> meshCollider;
    std::shared_ptr<engine::Texture> heightMapTexture, normalMapTexture, splatMapTexture;
    bool erosionFinished = false;
    bool terrainTexturesBaked = false;

    int numAnimatedErosionIterations() const { return m_animated; }

    void Start() override;
    void Update() override;
    /// A new height map and mesh.
    void StartMeshGeneration();
    /// A new height map eroded whole, its mesh and maps.
    void ErodeTerrain();

private:
    void GenerateMesh();
    void BakeTextures();
    void SpawnGrass();
    TerrainErosion m_erosion;
    TerrainMeshData m_meshData;
    int m_animated = 0;
    bool m_firstFrameDone = false;
};
