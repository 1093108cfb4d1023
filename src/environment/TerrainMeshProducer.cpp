/*
 * Carries a terrain from generated heights to a mesh, a collider, baked maps and grass. Start
 * shows the uneroded mesh, and Update erodes it, whole on the first frame or in slices, then bakes
 * and spawns once. Erosion changes only heightMap, while the collider and the bakers read
 * m_meshData, so GenerateMesh has to run after each erosion and before BakeTextures. The grass
 * comes last because it is handed the baked textures.
 */
#include "environment/TerrainMeshProducer.h"

#include "environment/DynamicGrassSpawner.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace {

std::shared_ptr<engine::Texture> texture(const Rgba8Image& image, const char* name) {
    engine::Image i{image.width, image.height, image.pixels};
    auto t = std::make_shared<engine::Texture>(std::move(i), name);
    // Keeps filtering at one edge from picking up texels of the opposite edge.
    t->setWrap(engine::TextureWrap::Clamp);
    return t;
}

std::shared_ptr<engine::Texture> packed(const PackedHeightMap& map) {
    engine::Image i{map.width, map.height, {}};
    i.rgba.reserve(map.rg.size() * 2);
    // Two floats per texel become four bytes, with blue 0 and alpha full. Adding 0.5 rounds to the
    // nearest byte, so 0.5 becomes 128; the values must lie in 0..1 to fit.
    for (std::size_t k = 0; k + 1 < map.rg.size(); k += 2)
        for (float c : {map.rg[k], map.rg[k + 1], 0.0f, 1.0f})
            i.rgba.push_back(std::uint8_t(c * 255 + 0.5f));
    auto t = std::make_shared<engine::Texture>(std::move(i), "HeightMap");
    t->setWrap(engine::TextureWrap::Clamp);
    t->setFilter(engine::TextureFilter::Point); // packed bytes must not blend
    return t;
}

} // namespace

void TerrainMeshProducer::Start() {
    // Done before the height map is made, since the same resolution is later passed to the erosion
    // along with that map's values.
    resolution = std::clamp(resolution, 32, 1024);
    heightMap = HeightMapProducer::Generate(resolution, heightMapProducerSettings);
    GenerateMesh();
}

void TerrainMeshProducer::GenerateMesh() {
    m_meshData = TerrainMesh::GenerateMesh(heightMap, meshScale, meshElevationScale);
    // The same mesh object is refilled on later calls, so whoever holds the pointer sees the new
    // shape.
    if (!terrainMesh)
        terrainMesh = std::make_shared<engine::Mesh>("TerrainMesh");
    else
        terrainMesh->clear();
    // Passed without a move because the collider and the bakers still need m_meshData afterwards.
    terrainMesh->setVertices(m_meshData.positions);
    terrainMesh->setTriangles(m_meshData.indices);
    terrainMesh->setNormals(m_meshData.normals);
    terrainMesh->setUv(m_meshData.uv);
    terrainMesh->markDynamic(); // rebuilt after every slice of an animated erosion

    engine::GameObject* holder = nullptr;
    // Looking for the child by name lets repeated calls reuse one holder and its components
    // instead of stacking up new ones. If several children share the name, the last one is used.
    for (engine::Transform* c : transform().children())
        if (c->gameObject().name() == "Mesh Holder") holder = &c->gameObject();
    if (!holder) {
        holder = engine().createObject("Mesh Holder", &transform());
        holder->transform().setLocalPosition({0, 0, 0});
    }
    auto* filter = holder->getComponent<engine::MeshFilter>();
    if (!filter) filter = holder->addComponent<engine::MeshFilter>();
    auto* renderer = holder->getComponent<engine::MeshRenderer>();
    if (!renderer) renderer = holder->addComponent<engine::MeshRenderer>();
    filter->setSharedMesh(terrainMesh);
    if (terrainMeshMaterial) {
        renderer->setSharedMaterial(terrainMeshMaterial);
        // Heights of 0..1 are lifted by this same factor, so the material's value is set again
        // with each rebuild.
        terrainMeshMaterial->setFloat("_MaxHeight", meshElevationScale);
    }
    meshFilter = filter;
    meshRenderer = renderer;
    // Without a physics world the mesh is only drawn. With one, the collider is given the new
    // triangles on every rebuild, erosion slices included.
    if (engine().system<engine::PhysicsWorld>()) {
        auto* collider = holder->getComponent<engine::MeshCollider>();
        if (!collider) collider = holder->addComponent<engine::MeshCollider>();
        collider->setMesh(m_meshData.positions, m_meshData.indices);
        meshCollider = collider;
    }
}

void TerrainMeshProducer::Update() {
    if (animateErosion) {
        if (m_animated < numErosionIterations) {
            // The last slice is cut to what remains: 25000 iterations at 10000 a frame run as
            // 10000, 10000 and 5000. The frame after that finds nothing left, marks the erosion
            // finished and goes on to bake.
            const int slice = std::min(iterationsPerFrame, numErosionIterations - m_animated);
            m_erosion.Erode(heightMap.values, terrainErosionSettings, resolution, slice, false);
            m_animated += slice;
            GenerateMesh();
            return;
        }
        erosionFinished = true;
    } else if (!m_firstFrameDone) {
        m_erosion.Erode(heightMap.values, terrainErosionSettings, resolution, numErosionIterations, true);
        GenerateMesh();
        erosionFinished = true;
    }
    // Keeps the whole erosion above to a single run; the slices return early and do not reach this
    // line.
    m_firstFrameDone = true;
    // The flag makes the bake and the grass happen once, though this test runs on later frames
    // too.
    if (erosionFinished && !terrainTexturesBaked) {
        BakeTextures();
        terrainTexturesBaked = true;
        SpawnGrass();
    }
}

void TerrainMeshProducer::BakeTextures() {
    heightMapTexture = packed(TerrainTextureProducer::TextureFromHeightMap(heightMap));
    normalMapTexture = texture(TerrainTextureProducer::NormalmapFromTerrainMesh(m_meshData), "NormalMap");
    // Reads both the height map and the mesh data, so the two must describe the same terrain when
    // this is called.
    splatMapTexture = texture(
        TerrainTextureProducer::SplatmapFromTerrainMesh(heightMap, m_meshData, terrainTextureProducerSettings),
        "SplatMap");
}

void TerrainMeshProducer::SpawnGrass() {
    auto* spawner = gameObject().getComponent<DynamicGrassSpawner>();
    if (!spawner) return;
    spawner->heightMap = heightMapTexture;
    spawner->splatMap = splatMapTexture;
    spawner->normalMap = normalMapTexture;
    spawner->InitializeGrass(&gameObject());
    engine::Log::info("The produced terrain's grass is spawned");
}

void TerrainMeshProducer::StartMeshGeneration() {
    heightMap = HeightMapProducer::Generate(resolution, heightMapProducerSettings);
    GenerateMesh();
}

void TerrainMeshProducer::ErodeTerrain() {
    // Starting from a newly generated map keeps repeated calls from eroding ground that is already
    // eroded.
    heightMap = HeightMapProducer::Generate(resolution, heightMapProducerSettings);
    m_erosion.Erode(heightMap.values, terrainErosionSettings, resolution, numErosionIterations, true);
    GenerateMesh();
    BakeTextures();
}
