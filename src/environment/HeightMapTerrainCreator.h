#pragma once

#include "environment/GrassVisibilityGrid.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Texture;
} // namespace engine

class FollowCamera;
class GrassPatchVisibilitySwitcher;
class VertexFetchChecker;

/// The ground drawn by reading the island's maps in vertex programs: publishes the maps and the
/// terrain's parameters as global shader values, decides once whether vertex fetching is used
/// (the device can and the quality level is above 0), and keeps the grass patches under it
/// shown only where the ground is grassy and not under a floor. Where vertex fetching is not
/// used, the ordinary terrain meshes are shown and the grass is switched off.
class HeightMapTerrainCreator : public engine::Component {
public:
    std::shared_ptr<const engine::Texture> heightMap, splatMap, worldNormalMap;
    bool grassMaskInAlpha = true; ///< else the splat map's green channel
    glm::vec3 heightMapOffset{-4927.557f, -151.6815f, -801.396f};
    glm::vec3 heightMapScale{4204.014f, 1894.186f, 4170.851f};
    float terrainBeachHeight = 385;
    float terrainSlopeRock = 0.8f;
    float terrainSlopeGrassContrast = 50;
    float terrainSlopeSand = 0.97f;
    glm::vec4 terrainSlope{0};
    int terrainTexturesTileSize = 256;
    std::shared_ptr<const engine::Texture> rockTexture, grassTexture, beachTexture;
    glm::vec4 grassColor{0.36f, 0.58f, 0.25f, 1};
    glm::vec4 beachColor{0.86f, 0.8f, 0.58f, 1};
    std::shared_ptr<const engine::Texture> windVectorsMap;
    int windVectorTexMipLevel = 0;
    /// The ordinary terrain: the union of its renderers' bounds is the grass cache's extent.
    engine::Ref<engine::GameObject> orthodoxTerrainRoot;
    /// Its renderers are hidden while vertex fetching is used.
    engine::Ref<engine::GameObject> disableVisibilityOfGO;
    float cellSize = 4;
    std::uint32_t terrainLayer = 0xffffffffu;
    std::uint32_t floorLayer = 0; ///< surfaces that cover the ground (floors, platforms)
    float oceanHeight = -13;
    float bottomHeight = 316.75f;
    bool debugRuntimeChange = false;
    bool debugTraceMode = false;

    bool vertexFetchingAllowed = false;
    std::vector<GrassPatchVisibilitySwitcher*> childGrassPatches;
    engine::Bounds wholeWorldBounds;
    /// The ground-test cache, made at the grass initialisation.
    std::optional<GrassVisibilityGrid> gridCellsArray;
    engine::Ref<FollowCamera> followCamera;
    engine::Ref<VertexFetchChecker> vertexFetchChecker;

    void Init();
    void UpdateGrassPatchesVisibility();
    void LateUpdate() override;

    /// The map coordinate of a world point: u = 0.5 + (x − offset.x) / (2 scale.x), v likewise on z.
    static glm::vec2 MapUv(float x, float z, glm::vec2 offsetPlane, glm::vec2 scalePlane);

private:
    void sendParameters();
    void sendMaps();
    void InitGrass();
    void collectPatches();
    void showOrthodox(bool shown);
    bool m_initialised = false;
};
