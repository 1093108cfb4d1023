/*
 * Builds a terrain square in stages as its data arrives. Load requests the height map; its arrival
 * runs UpdateTerrainChunk, which picks a level by viewer distance and requests that level's mesh
 * if it is not there yet. A finished mesh calls back into UpdateTerrainChunk, and for the
 * collider's level into UpdateCollisionMesh as well. Results reach the chunk through weak
 * pointers, so it must be owned by a shared pointer before Load runs.
 */
#include "environment/TerrainChunk.h"

#include "environment/MeshGenerator.h"
#include "environment/ThreadedDataRequester.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <any>
#include <stdexcept>

void LODMesh::RequestMesh(const std::shared_ptr<const HeightMap>& heightMap, const MeshSettings& settings,
                          std::weak_ptr<void> keepAlive) {
    hasRequestedMesh = true;
    // The job captures the shared height map and copies of the settings and level, so it does not
    // read the chunk, which may be destroyed while the job runs.
    ThreadedDataRequester::RequestData(
        [heightMap, settings, level = lod]() -> std::any {
            std::optional<MeshData> data = MeshGenerator::GenerateTerrainMesh(heightMap->values, settings, level);
            if (!data) throw std::runtime_error("the chunk's mesh settings are not supported");
            // std::any needs a copyable value, and the any_cast below must name exactly this
            // shared pointer type or it throws.
            return std::make_shared<MeshData>(std::move(*data));
        },
        [this, keepAlive](std::any result) {
            // The chunk owns this LODMesh, so an expired keepAlive means this is dangling; the
            // test has to come before any member is touched.
            if (keepAlive.expired()) return; // the chunk was unloaded meanwhile
            mesh = std::any_cast<std::shared_ptr<MeshData>>(result)->CreateMesh();
            // Set before the callback, because UpdateTerrainChunk tests hasMesh to decide whether
            // it can show this level.
            hasMesh = true;
            if (updateCallback) updateCallback();
        },
        [this, keepAlive](const std::string&) {
            // Asked again the next time the chunk wants this level.
            if (!keepAlive.expired()) hasRequestedMesh = false;
        });
}

TerrainChunk::TerrainChunk(glm::ivec2 c, const HeightMapSettings& h, const MeshSettings& m, std::vector<LODInfo> levels,
                           int colliderLOD, engine::Transform& parent, engine::GameObject& v,
                           std::shared_ptr<engine::Material> material)
    : coord(c), detailLevels(std::move(levels)), colliderLODIndex(colliderLOD), heightMapSettings(h),
      meshSettings(m), viewer(&v) {
    const float size = meshSettings.meshWorldSize();
    // Noise is sampled in unscaled units while the object is placed in world units: for coord (2,
    // -1), a world size of 100 and a scale of 2, the sample centre is (100, -50) and the position
    // (200, -100).
    sampleCentre = glm::vec2(coord) * size / meshSettings.meshScale;
    const glm::vec2 position = glm::vec2(coord) * size;
    boundsCentre = position;
    boundsSize = glm::vec2(size);
    engine::Engine& e = parent.gameObject().engine();
    engine::GameObject* o = e.createObject("Terrain Chunk", &parent);
    if (auto* world = e.system<engine::PhysicsWorld>()) {
        const int layer = world->layers().nameToLayer("Terrain");
        if (layer >= 0) o->setLayer(layer);
    }
    o->addComponent<engine::MeshRenderer>(std::move(material));
    o->addComponent<engine::MeshFilter>();
    o->transform().setPosition({position.x, parent.position().y, position.y});
    // Starts hidden, so the first update that finds the chunk in range counts as a change and
    // fires onVisibilityChanged.
    o->setActive(false);
    meshObject = o;
    for (const LODInfo& l : detailLevels)
        lodMeshes.push_back(std::make_unique<LODMesh>(l.lod));
    // Relies on the levels being sorted from near to far, as the last threshold becomes the view
    // limit.
    maxViewDst = detailLevels.empty() ? 0 : detailLevels.back().visibleDstThreshold;
    // An index of 5 with three levels becomes 2. With no levels it becomes 0, which goes unused
    // because UpdateCollisionMesh returns early on an empty list.
    colliderLODIndex = std::clamp(colliderLODIndex, 0, std::max(int(lodMeshes.size()) - 1, 0));
}

TerrainChunk::~TerrainChunk() {
    if (engine::GameObject* o = meshObject.get()) o->engine().destroy(o);
}

void TerrainChunk::wireLevels() {
    // The chunk owns the callbacks through its meshes, so a shared pointer captured here would
    // form a cycle and keep the chunk alive for good.
    std::weak_ptr<TerrainChunk> self = weak_from_this();
    for (std::size_t i = 0; i < lodMeshes.size(); ++i)
        lodMeshes[i]->updateCallback = [self, i, collider = int(i) == colliderLODIndex] {
            if (auto c = self.lock()) {
                c->UpdateTerrainChunk();
                if (collider) c->UpdateCollisionMesh();
            }
        };
}

void TerrainChunk::Load() {
    // Done here and not in the constructor, where weak_from_this would still be empty.
    wireLevels();
    std::weak_ptr<TerrainChunk> self = weak_from_this();
    ThreadedDataRequester::RequestData(
        [w = meshSettings.numVertsPerLine(), settings = heightMapSettings, centre = sampleCentre]() -> std::any {
            return std::make_shared<const HeightMap>(HeightMapGenerator::GenerateHeightMap(w, w, settings, centre));
        },
        [self](std::any result) {
            if (auto c = self.lock()) {
                c->heightMap = std::any_cast<std::shared_ptr<const HeightMap>>(result);
                c->heightMapReceived = true;
                c->UpdateTerrainChunk();
            }
        });
}

float TerrainChunk::ViewerDistance() const {
    const engine::GameObject* v = viewer.get();
    // Without a viewer the distance is 0, so the chunk counts as near and uses its finest level.
    if (!v) return 0;
    const glm::vec3 at = v->transform().position();
    const glm::vec2 p(at.x, at.z);
    // Per axis, the distance beyond the square's half size, cut off at 0. For a square of size 100
    // at the origin and a viewer at (130, 20), this gives (80, 0) and a distance of 80.
    const glm::vec2 d = glm::max(glm::abs(p - boundsCentre) - boundsSize * 0.5f, glm::vec2(0));
    return glm::length(d);
}

void TerrainChunk::UpdateTerrainChunk() {
    if (!heightMapReceived || lodMeshes.empty()) return;
    const float d = ViewerDistance();
    const bool visible = d <= maxViewDst;
    const bool was = IsVisible();
    if (visible) {
        // The last level is the fallback and needs no test, since a visible chunk is within its
        // threshold. With thresholds 100, 200 and 300, a distance of 150 picks index 1.
        int lodIndex = int(detailLevels.size()) - 1;
        for (int i = 0; i + 1 < int(detailLevels.size()); ++i)
            if (d <= detailLevels[std::size_t(i)].visibleDstThreshold) {
                lodIndex = i;
                break;
            }
        if (lodIndex != previousLODIndex) {
            LODMesh& level = *lodMeshes[std::size_t(lodIndex)];
            if (level.hasMesh) {
                // Advanced only once the mesh is there, so the former mesh stays on show while a
                // new level is being made and later calls try again.
                previousLODIndex = lodIndex;
                if (engine::GameObject* o = meshObject.get())
                    if (auto* filter = o->getComponent<engine::MeshFilter>()) filter->setSharedMesh(level.mesh);
            } else if (!level.hasRequestedMesh) {
                level.RequestMesh(heightMap, meshSettings, weak_from_this());
            }
        }
    }
    if (visible != was) {
        SetVisible(visible);
        if (onVisibilityChanged) onVisibilityChanged(*this, visible);
    }
}

void TerrainChunk::UpdateCollisionMesh() {
    if (hasSetCollider || lodMeshes.empty() || !heightMapReceived) return;
    const float d = ViewerDistance();
    const float sq = d * d;
    LODMesh& level = *lodMeshes[std::size_t(colliderLODIndex)];
    // The mesh is requested well before the collider is due, and shares its request flag with the
    // visible levels so that neither path asks twice.
    if (sq < detailLevels[std::size_t(colliderLODIndex)].sqrVisibleDstThreshold() && !level.hasRequestedMesh)
        level.RequestMesh(heightMap, meshSettings, weak_from_this());
    if (sq < colliderGenerationDistanceThreshold * colliderGenerationDistanceThreshold && level.hasMesh) {
        if (engine::GameObject* o = meshObject.get()) {
            auto* collider = o->getComponent<engine::MeshCollider>();
            if (!collider) collider = o->addComponent<engine::MeshCollider>();
            collider->setMesh(level.mesh->vertices(), level.mesh->indices());
        }
        // From here on the early return above applies: the collider keeps this mesh whatever level
        // is shown.
        hasSetCollider = true;
    }
}

void TerrainChunk::SetVisible(bool visible) {
    if (engine::GameObject* o = meshObject.get()) o->setActive(visible);
}

bool TerrainChunk::IsVisible() const {
    const engine::GameObject* o = meshObject.get();
    return o && o->activeSelf();
}
