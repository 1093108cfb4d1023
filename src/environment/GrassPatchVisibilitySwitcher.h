#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class MeshRenderer;
class Texture;
} // namespace engine

class HeightMapTerrainCreator;

/// One grass patch: shown (at height 0 under its grid) when at least four of five points of its
/// extent lie on grassy ground not covered by a floor, otherwise parked 10000 units up, where no
/// camera sees it. Each point's result is cached per half cell in the creator's grid.
class GrassPatchVisibilitySwitcher : public engine::Component {
public:
    engine::Ref<HeightMapTerrainCreator> heightMapTerrainCreator;
    float oceanHeight = 0;
    float cellSize = 4;
    std::uint32_t terrainLayer = 0xffffffffu;
    std::uint32_t floorLayer = 0;
    std::shared_ptr<const engine::Texture> splatMap;
    bool grassMaskInAlpha = true;
    glm::vec2 heightMapScalePlane{1};
    glm::vec2 heightMapOffsetPlane{0};

    engine::Bounds bounds;
    bool boundsFound = false;
    std::vector<engine::MeshRenderer*> childRenderers;
    float worldBoundsMaxX = 0, worldBoundsMaxZ = 0;
    glm::vec3 center{0}, minCorner{0}, maxCorner{0}, middleCornerOne{0}, middleCornerTwo{0};
    bool grassEnabled = false;
    float traceThresholdValue = 4;

    void UpdateGrassPatchVisibility();
    /// The cached value of a point (computing and storing it on first use).
    float PointValue(const glm::vec3& p);
    /// The grass mask at a point, or for a bright mask whether a floor covers it (0) or not (1).
    float GroundValue(const glm::vec3& p) const;

private:
    void findBounds();
};
