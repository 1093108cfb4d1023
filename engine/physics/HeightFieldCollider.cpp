/*
 * Stores a checked grid of heights and serves it as a Bullet terrain shape and as a bilinear
 * lookup. Bullet reads the height array in place, so setHeights takes the collider out of the
 * world before replacing the array and enables it again afterwards. Refused input leaves an empty
 * field, which gets an empty shape.
 */
#include "engine/physics/HeightFieldCollider.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

void HeightFieldCollider::setHeights(int columns, int rows, std::vector<float> heights, glm::vec2 cellSize) {
    bool valid = columns >= 2 && rows >= 2 && heights.size() == std::size_t(columns) * std::size_t(rows) &&
                 cellSize.x > 0 && cellSize.y > 0 &&
                 std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); });
    if (!valid) {
        Log::error("Height field on '{}': {} x {} grid with {} heights refused", gameObject().name(), columns,
                   rows, heights.size());
        columns = rows = 0;
        heights.clear();
    }
    bool wasIn = inWorld();
    if (wasIn) OnDisable();
    m_columns = columns;
    m_rows = rows;
    m_heights = std::move(heights);
    m_cell = cellSize;
    m_minHeight = m_heights.empty() ? 0 : *std::min_element(m_heights.begin(), m_heights.end());
    m_maxHeight = m_heights.empty() ? 0 : *std::max_element(m_heights.begin(), m_heights.end());
    if (wasIn && isActiveAndEnabled()) OnEnable();
}

float HeightFieldCollider::heightAt(float x, float z) const {
    if (m_heights.empty()) return 0;
    float fx = x / m_cell.x, fz = z / m_cell.y;
    if (fx < 0 || fz < 0 || fx > float(m_columns - 1) || fz > float(m_rows - 1)) return 0;
    // A point on the far edge uses the last cell: with 5 columns, fx = 4 gives x0 = 3 and tx = 1,
    // so x0 + 1 stays inside the grid.
    int x0 = std::min(int(fx), m_columns - 2), z0 = std::min(int(fz), m_rows - 2);
    float tx = fx - float(x0), tz = fz - float(z0);
    auto h = [&](int cx, int cz) {
        return m_heights[std::size_t(cz) * std::size_t(m_columns) + std::size_t(cx)];
    };
    // Blends along x on both rows, then along z: rows 0, 2 and 4, 6 at the middle of the cell give
    // 1 and 5, then 3.
    float a = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * tx;
    float b = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

// With 5 columns spaced by 2 the grid spans 8, so the centre lies 4 along x; heights from 1 to 3
// put it at 2.
glm::vec3 HeightFieldCollider::shapeOffset() const {
    // Bullet centres the field on the middle of its bounds; the grid starts at the object's origin.
    return {m_cell.x * float(m_columns - 1) * 0.5f, (m_minHeight + m_maxHeight) * 0.5f,
            m_cell.y * float(m_rows - 1) * 0.5f};
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::makeShape(const glm::vec3& scale) const {
    if (m_heights.empty()) return std::make_unique<btEmptyShape>();
    // The 1 after the height range makes y the up axis.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(m_columns, m_rows, m_heights.data(), 1.0f,
                                                             m_minHeight, m_maxHeight, 1, PHY_FLOAT, false);
    // Bullet spaces the grid by 1, so the cell size goes in through the scaling; heights take only
    // the object's y scale.
    shape->setLocalScaling(btVector3(m_cell.x * scale.x, scale.y, m_cell.y * scale.z));
    return shape;
}

} // namespace engine
