/*
 * Sets up the terrain once through Init() and then feeds the shaders each frame from LateUpdate(),
 * which does nothing until Init() has run. Init() publishes the shared parameters, then takes one
 * of two paths. With vertex fetching it sends the maps, prepares the grass cache and patches, and
 * hides the ordinary meshes; without it, it switches the grass off and shows those meshes. The
 * patches call back into this object's grid and bounds whenever UpdateGrassPatchesVisibility()
 * runs them.
 */
#include "environment/HeightMapTerrainCreator.h"

#include "environment/AtmosphereCreator.h"
#include "environment/FollowCamera.h"
#include "environment/GrassPatchVisibilitySwitcher.h"
#include "environment/VertexFetchChecker.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace {

// An empty texture is skipped, so the global value keeps whatever was set before.
void setTexture(engine::ShaderProperties& g, std::string_view name, const std::shared_ptr<const engine::Texture>& t) {
    if (t) g.setTexture(name, t);
}

} // namespace

glm::vec2 HeightMapTerrainCreator::MapUv(float x, float z, glm::vec2 offset, glm::vec2 scale) {
    // The scale is half the map's width, hence the factor 2. With the default offset and scale, x
    // = -4927.557 gives u = 0.5 and x = -723.543 gives u = 1. Points off the map fall outside 0 to
    // 1, so a caller that indexes pixels must clamp.
    return {0.5f + (x - offset.x) / (2 * scale.x), 0.5f + (z - offset.y) / (2 * scale.y)};
}

void HeightMapTerrainCreator::sendParameters() {
    engine::Renderer* r = engine().system<engine::Renderer>();
    if (!r) return;
    engine::ShaderProperties& g = r->globals();
    g.setColor("_GrassColor", grassColor);
    g.setColor("_BeachColor", beachColor);
    g.setVector("_TerrainSlopeLocal", terrainSlope);
}

void HeightMapTerrainCreator::sendMaps() {
    engine::Renderer* r = engine().system<engine::Renderer>();
    if (!r) return;
    engine::ShaderProperties& g = r->globals();
    setTexture(g, "_HeightMap", heightMap);
    setTexture(g, "_SplatMap", splatMap);
    setTexture(g, "_WorldNormalMap", worldNormalMap);
    g.setVector("_HeightMapXYZScale", glm::vec4(heightMapScale, 0));
    g.setVector("_HeightMapXYZOffset", glm::vec4(heightMapOffset, 0));
    g.setFloat("_OceanHeight", oceanHeight);
    g.setFloat("_BottomHeight", bottomHeight);
    setTexture(g, "_WindVectorsTex", windVectorsMap);
}

void HeightMapTerrainCreator::Init() {
    if (m_initialised) return; // both the camera follower and a spawner may ask
    m_initialised = true;
    if (engine::Renderer* r = engine().system<engine::Renderer>()) {
        engine::ShaderProperties& g = r->globals();
        g.setInt("_Tile", terrainTexturesTileSize);
        setTexture(g, "_RockTex", rockTexture);
        setTexture(g, "_GrassTex", grassTexture);
        setTexture(g, "_BeachTex", beachTexture);
    }
    // Cleared here, so runtime changes are only picked up if the flag is set after Init().
    debugRuntimeChange = false;
    // Must come before sendMaps() and InitGrass(), which pass the ocean height on to the shaders
    // and to each patch.
    if (AtmosphereCreator* sky = AtmosphereCreator::Instance()) oceanHeight = sky->oceanHeight;
    terrainSlope = {terrainSlopeRock, terrainSlopeGrassContrast, terrainSlopeSand, terrainBeachHeight};
    sendParameters();

    vertexFetchChecker = gameObject().getComponent<VertexFetchChecker>();
    // An object without a checker counts as a device that cannot fetch.
    const bool deviceCan = vertexFetchChecker && vertexFetchChecker->vertexFetchAllowed;
    vertexFetchingAllowed = deviceCan && MyGameManager::qualityLevel() > 0;
    engine::Log::info("VertexFetchingAllowed = {}", deviceCan ? "True" : "False");
    if (vertexFetchingAllowed) {
        sendMaps();
        InitGrass();
        showOrthodox(false);
    } else {
        // vertexFetchingAllowed is false on this branch, so the call switches the grass and its
        // grid off instead of testing patches.
        UpdateGrassPatchesVisibility();
        showOrthodox(true);
    }
}

// Switches only the renderers and leaves their objects' active state alone. Without a root there
// is nothing to switch.
void HeightMapTerrainCreator::showOrthodox(bool shown) {
    engine::GameObject* root = disableVisibilityOfGO.get();
    if (!root) return;
    for (engine::MeshRenderer* r : root->getComponentsInChildren<engine::MeshRenderer>(true))
        r->setEnabled(shown);
}

void HeightMapTerrainCreator::InitGrass() {
    followCamera = gameObject().getComponent<FollowCamera>();
    if (engine::Renderer* r = engine().system<engine::Renderer>()) {
        // The same flag picks the channel that the patches read in GroundValue(), so shader
        // keyword and ground test are set from one source.
        if (grassMaskInAlpha)
            r->enableGlobalKeyword("GRASSMASKINALPHA");
        else
            r->disableGlobalKeyword("GRASSMASKINALPHA");
    }
    // A box grown from the world origin over every ordinary terrain renderer.
    glm::vec3 lo(0), hi(0);
    if (engine::GameObject* root = orthodoxTerrainRoot.get())
        for (engine::MeshRenderer* r : root->getComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Bounds b = r->bounds();
            lo = glm::min(lo, b.min());
            hi = glm::max(hi, b.max());
        }
    // Stored before any patch is updated, because a patch derives its index shift from this box
    // the first time it runs. Since the box starts at the origin, it contains the origin even when
    // the terrain lies far from it.
    wholeWorldBounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    const float h = cellSize / 2;
    const glm::vec3 size = wholeWorldBounds.size();
    // The extra cell holds the far edge: a world 1000 wide with cells of 4 has half cells of 2,
    // and its last point falls in index 500, so 501 cells are needed.
    gridCellsArray.emplace(int(size.x / h + 1), int(size.z / h + 1));
    collectPatches();
    for (GrassPatchVisibilitySwitcher* p : childGrassPatches) {
        // Each patch gets its own copy of these settings. A later change to the fields here does
        // not reach the patches by itself.
        p->heightMapTerrainCreator = this;
        p->oceanHeight = oceanHeight;
        p->cellSize = cellSize;
        p->terrainLayer = terrainLayer;
        p->floorLayer = floorLayer;
        p->splatMap = splatMap;
        p->grassMaskInAlpha = grassMaskInAlpha;
        // The patches work on the ground plane, so z of the scale and offset becomes the second
        // component, as MapUv expects.
        p->heightMapScalePlane = {heightMapScale.x, heightMapScale.z};
        p->heightMapOffsetPlane = {heightMapOffset.x, heightMapOffset.z};
    }
}

// Keeps plain pointers, so the patches must stay alive for as long as the list is walked.
void HeightMapTerrainCreator::collectPatches() {
    childGrassPatches = gameObject().getComponentsInChildren<GrassPatchVisibilitySwitcher>(false);
}

void HeightMapTerrainCreator::UpdateGrassPatchesVisibility() {
    if (vertexFetchingAllowed) {
        // Trace mode freezes the patches in their current state.
        if (debugTraceMode) return;
        for (GrassPatchVisibilitySwitcher* p : childGrassPatches)
            p->UpdateGrassPatchVisibility();
        return;
    }
    // InitGrass() does not run without vertex fetching, so the list is filled here on first need.
    if (childGrassPatches.empty()) collectPatches();
    for (GrassPatchVisibilitySwitcher* p : childGrassPatches)
        p->gameObject().setActive(false);
    // The grid itself goes too: the ordinary meshes stand in for it.
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        r->gameObject().setActive(false);
}

void HeightMapTerrainCreator::LateUpdate() {
    engine::Renderer* r = engine().system<engine::Renderer>();
    if (!r || !m_initialised) return;
    engine::ShaderProperties& g = r->globals();
    if (vertexFetchingAllowed) {
        g.setInt("_WindVectorTexMipLevel", windVectorTexMipLevel);
        // The blades sway on the game clock: still while a window pauses the game.
        g.setFloat("_WindTime", float(engine().time().time()));
        // Sent every frame, so a moved offset reaches the shaders without the debug flag; the
        // scale below is re-sent only with it.
        g.setVector("_HeightMapXYZOffset", glm::vec4(heightMapOffset, 0));
    }
    if (debugRuntimeChange) {
        g.setVector("_HeightMapXYZScale", glm::vec4(heightMapScale, 0));
        g.setVector("_HeightMapXYZOffset", glm::vec4(heightMapOffset, 0));
        // The packed vector has to be rebuilt from its four fields before sendParameters()
        // publishes it.
        terrainSlope = {terrainSlopeRock, terrainSlopeGrassContrast, terrainSlopeSand, terrainBeachHeight};
        sendParameters();
    }
}
