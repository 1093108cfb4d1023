/*
 * Keeps a square window of terrain chunks around the viewer. Start derives the chunk size and the
 * window's radius and runs the first pass; Update follows the viewer on the xz plane and repeats
 * the pass once the viewer is far enough from where the last one ran. The dictionary owns the
 * chunks, while the visible list holds raw pointers to them, kept up to date by a callback from
 * the chunks. A chunk must therefore leave the list before its dictionary entry is erased.
 */
#include "environment/TerrainGenerator.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

int TerrainGenerator::RoundToEven(float v) {
    return int(std::nearbyint(v)); // the default rounding mode sends halves to even
}

void TerrainGenerator::Start() {
    if (!MeshSettings::IsSupportedChunkSize(meshSettings.chunkSize) || detailLevels.empty() || !viewer) {
        engine::Log::error("The terrain generator needs a supported chunk size, detail levels and a viewer");
        return;
    }
    // Needs the emptiness check above: with no levels the upper bound would be −1, below the lower
    // one, which std::clamp does not allow.
    colliderLODIndex = std::clamp(colliderLODIndex, 0, int(detailLevels.size()) - 1);
    if (!mapMaterial) mapMaterial = engine::Material::create("Standard", "Terrain");
    meshWorldSize = meshSettings.meshWorldSize();
    // A last threshold of 600 with chunks 240 wide gives 2.5, which rounds to 2: a window of 5 × 5
    // chunks.
    chunksVisibleInViewDst = RoundToEven(detailLevels.back().visibleDstThreshold / meshWorldSize);
    const glm::vec3 p = viewer->transform().position();
    viewerPosition = viewerPositionOld = {p.x, p.z};
    m_started = true;
    UpdateVisibleChunks();
}

void TerrainGenerator::Update() {
    if (!m_started || !viewer) return;
    const glm::vec3 p = viewer->transform().position();
    viewerPosition = {p.x, p.z};
    const glm::vec2 moved = viewerPosition - viewerPositionOld;
    // The move is measured from the last full pass, not the last frame, so a viewer resting a
    // little way from that point still has the colliders checked each frame.
    if (glm::dot(moved, moved) >= 1e-10f)
        for (TerrainChunk* c : visibleTerrainChunks)
            c->UpdateCollisionMesh();
    if (glm::dot(moved, moved) > sqrViewerMoveThresholdForChunkUpdate) {
        viewerPositionOld = viewerPosition;
        UpdateVisibleChunks();
    }
}

void TerrainGenerator::OnDestroy() {
    visibleTerrainChunks.clear();
    terrainChunkDictionary.clear();
}

void TerrainGenerator::UpdateVisibleChunks() {
    m_updated.clear();
    // From the back: a chunk that turns invisible leaves the list as it is walked.
    for (int i = int(visibleTerrainChunks.size()) - 1; i >= 0; --i) {
        // An update can shrink the list through the callback, so the index is tested against the
        // current size again.
        if (i >= int(visibleTerrainChunks.size())) continue;
        TerrainChunk* c = visibleTerrainChunks[std::size_t(i)];
        // Noted before the update, so the window loop below skips this chunk even if it has just
        // left the visible list.
        m_updated.push_back(c->coord);
        c->UpdateTerrainChunk();
    }
    const int cx = RoundToEven(viewerPosition.x / meshWorldSize);
    const int cy = RoundToEven(viewerPosition.y / meshWorldSize);
    const int k = chunksVisibleInViewDst;
    for (int yOffset = -k; yOffset <= k; ++yOffset)
        for (int xOffset = -k; xOffset <= k; ++xOffset) {
            const glm::ivec2 coord(cx + xOffset, cy + yOffset);
            if (std::find(m_updated.begin(), m_updated.end(), coord) != m_updated.end()) continue;
            auto it = terrainChunkDictionary.find({coord.x, coord.y});
            if (it != terrainChunkDictionary.end()) {
                it->second->UpdateTerrainChunk();
                continue;
            }
            auto chunk = std::make_shared<TerrainChunk>(coord, heightMapSettings, meshSettings, detailLevels,
                                                        colliderLODIndex, transform(), *viewer, mapMaterial);
            // The callback and the dictionary entry are both in place before Load, so a visibility
            // change reported from there on concerns a chunk that is already owned.
            chunk->onVisibilityChanged = [this](TerrainChunk& c, bool visible) {
                OnTerrainChunkVisibilityChanged(c, visible);
            };
            terrainChunkDictionary.emplace(std::make_pair(coord.x, coord.y), chunk);
            chunk->Load();
        }
    UnloadFarChunks();
}

void TerrainGenerator::UnloadFarChunks() {
    const float reach = detailLevels.back().visibleDstThreshold * std::max(unloadDistanceFactor, 1.0f);
    for (auto it = terrainChunkDictionary.begin(); it != terrainChunkDictionary.end();) {
        TerrainChunk& c = *it->second;
        if (c.ViewerDistance() > reach) {
            // The raw pointer goes first; after the erase below it could dangle in the list.
            std::erase(visibleTerrainChunks, &c);
            it = terrainChunkDictionary.erase(it); // its object and meshes go with it
        } else {
            ++it;
        }
    }
}

void TerrainGenerator::OnTerrainChunkVisibilityChanged(TerrainChunk& chunk, bool visible) {
    if (visible) {
        // A repeated "visible" report must not add the chunk twice, or it would be updated twice
        // in a pass.
        if (std::find(visibleTerrainChunks.begin(), visibleTerrainChunks.end(), &chunk) == visibleTerrainChunks.end())
            visibleTerrainChunks.push_back(&chunk);
    } else {
        std::erase(visibleTerrainChunks, &chunk);
    }
}
