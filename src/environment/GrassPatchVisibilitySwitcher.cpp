/*
 * Decides whether one grass patch shows by sampling the ground at its centre and four corners and
 * comparing the sum with a threshold. Each sample goes through PointValue, which asks the
 * creator's grid first and falls back to GroundValue, storing the answer. The extents are measured
 * once, on the first update, so the creator's world bounds and the patch's settings must be in
 * place before that.
 */
#include "environment/GrassPatchVisibilitySwitcher.h"

#include "environment/HeightMapTerrainCreator.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

void GrassPatchVisibilitySwitcher::findBounds() {
    childRenderers = gameObject().getComponentsInChildren<engine::MeshRenderer>(true);
    glm::vec3 lo(0), hi(0);
    for (std::size_t i = 0; i < childRenderers.size(); ++i) {
        const engine::Bounds b = childRenderers[i]->bounds();
        lo = i == 0 ? b.min() : glm::min(lo, b.min());
        hi = i == 0 ? b.max() : glm::max(hi, b.max());
    }
    if (HeightMapTerrainCreator* c = heightMapTerrainCreator.get()) {
        const engine::Bounds& w = c->wholeWorldBounds;
        // Extent minus centre is the negated lower edge, the shift that makes grid indices start
        // at 0. With centre 100 and extent 500 the world starts at -400, and the shift is 400.
        worldBoundsMaxX = w.extents.x - w.center.x;
        worldBoundsMaxZ = w.extents.z - w.center.z;
    }
    glm::vec3 size = hi - lo;
    // Rounds down to whole cells: a patch 41.5 wide with cells of 4 counts as 40, giving an extent
    // of 20.
    if (cellSize > 0) size = glm::floor(size / cellSize) * cellSize;
    bounds = {glm::vec3(0), size * 0.5f};
    boundsFound = true;
}

float GrassPatchVisibilitySwitcher::GroundValue(const glm::vec3& p) const {
    const engine::Texture* splat = splatMap.get();
    if (!splat || splat->width() <= 0 || splat->height() <= 0) return 0;
    const glm::vec2 uv = HeightMapTerrainCreator::MapUv(p.x, p.z, heightMapOffsetPlane, heightMapScalePlane);
    // Points off the map read its edge rather than memory beside the picture.
    const int w = splat->width(), h = splat->height();
    const int px = std::clamp(int(std::floor(uv.x * float(w))), 0, w - 1);
    const int py = std::clamp(int(std::floor(uv.y * float(h))), 0, h - 1);
    const std::uint8_t* pixel = &splat->image().rgba[(std::size_t(py) * std::size_t(w) + std::size_t(px)) * 4];
    const float m = float(grassMaskInAlpha ? pixel[3] : pixel[1]) / 255.0f;
    // Bare or thinly grassed ground returns its mask directly and skips the linecast; only
    // brighter points are tested for a floor above them.
    if (m <= 0.25f) return m;
    const engine::PhysicsWorld* world = engine().system<engine::PhysicsWorld>();
    if (!world || floorLayer == 0) return 1;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.layers = floorLayer;
    return world->linecast({p.x, 10000, p.z}, {p.x, oceanHeight, p.z}, hit, filter) ? 0.0f : 1.0f;
}

float GrassPatchVisibilitySwitcher::PointValue(const glm::vec3& p) {
    HeightMapTerrainCreator* c = heightMapTerrainCreator.get();
    if (!c || !c->gridCellsArray) return GroundValue(p);
    GrassVisibilityGrid& grid = *c->gridCellsArray;
    const float half = cellSize / 2;
    // Indices count half cells from the world's lower edge: with cells of 4, a point 10 units in
    // lands in cell 5. Points outside the world share the edge cells.
    const int i = int(std::clamp((p.x + worldBoundsMaxX) / half, 0.0f, float(grid.lengthX() - 1)));
    const int k = int(std::clamp((p.z + worldBoundsMaxZ) / half, 0.0f, float(grid.lengthZ() - 1)));
    if (std::optional<float> cached = grid.get(i, k)) return *cached;
    const float g = GroundValue(p);
    grid.set(i, k, g);
    return g;
}

void GrassPatchVisibilitySwitcher::UpdateGrassPatchVisibility() {
    if (!boundsFound) findBounds();
    const glm::vec3 P = transform().position();
    const glm::vec3 E = bounds.extents;
    // Only x and z of these points matter to the samples; their heights are never read by
    // PointValue or GroundValue.
    center = P;
    minCorner = P - E;
    maxCorner = P + E;
    middleCornerOne = {minCorner.x, maxCorner.y, maxCorner.z};
    middleCornerTwo = {maxCorner.x, maxCorner.y, minCorner.z};
    const float sum = PointValue(center) + PointValue(minCorner) + PointValue(maxCorner) +
                      PointValue(middleCornerOne) + PointValue(middleCornerTwo);
    // With the default threshold of 4, three full points and two at 0.25 make 3.5 and hide the
    // patch, while four full points are enough whatever the fifth gives.
    grassEnabled = sum >= traceThresholdValue;
    glm::vec3 local = transform().localPosition();
    local.y = grassEnabled ? 0.0f : 10000.0f;
    transform().setLocalPosition(local);
}
