#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// A grid of heights: columns along local x, rows along local z, starting at the object's origin
/// and spaced by the cell size. Ground terrain uses it.
class HeightFieldCollider : public Collider {
public:
    /// heights holds rows × columns values, row by row; anything else (or fewer than 2 × 2)
    /// clears the field with an error line.
    void setHeights(int columns, int rows, std::vector<float> heights, glm::vec2 cellSize);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// Height in the object's local space at a local (x, z), bilinear; 0 outside the grid.
    float heightAt(float x, float z) const;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    glm::vec3 shapeOffset() const override;

private:
    std::vector<float> m_heights;
    int m_columns = 0;
    int m_rows = 0;
    glm::vec2 m_cell{1};
    float m_minHeight = 0;
    float m_maxHeight = 0;
};

} // namespace engine
