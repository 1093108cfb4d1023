#pragma once

#include "engine/random/Random.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// The droplet erosion's knobs; the defaults suit a 256² island.
struct TerrainErosionSettings {
    int seed = 0;
    int erosionRadius = 3; ///< 2..8 nodes
    float inertia = 0.05f; ///< share of the old direction kept per step
    float sedimentCapacityFactor = 4;
    float minSedimentCapacity = 0.01f;
    float erodeSpeed = 0.3f;
    float depositSpeed = 0.3f;
    float evaporateSpeed = 0.01f;
    float gravity = 4;
    int maxDropletLifetime = 30;
    float initialWaterVolume = 1;
    float initialSpeed = 1;
};

struct HeightAndGradient {
    float height = 0;
    float gradientX = 0;
    float gradientY = 0;
};

/// One disc of offsets and weights (weight 1 − distance / radius) shared by every node of every
/// map size; a node near the border uses the part of the disc that lies inside the map. Its
/// memory depends on the radius alone.
class ErosionBrush {
public:
    explicit ErosionBrush(int radius);
    int radius() const { return m_radius; }
    std::size_t entries() const { return m_dx.size(); }
    std::size_t memoryBytes() const;

    /// Calls take(nodeIndex, weight) for each brush node around (cx, cy) inside a mapSize² map,
    /// the weights normalised to sum to 1 over those nodes.
    template <class F> void forEach(int cx, int cy, int mapSize, F&& take) const {
        const int reach = m_radius - 1; // dx² + dy² < r² keeps |dx|, |dy| ≤ r − 1
        const int centre = cy * mapSize + cx;
        if (cx >= reach && cy >= reach && cx < mapSize - reach && cy < mapSize - reach) {
            for (std::size_t k = 0; k < m_dx.size(); ++k)
                take(centre + m_dy[k] * mapSize + m_dx[k], m_normalised[k]);
            return;
        }
        float sum = 0;
        for (std::size_t k = 0; k < m_dx.size(); ++k)
            if (inside(cx + m_dx[k], cy + m_dy[k], mapSize)) sum += m_weights[k];
        for (std::size_t k = 0; k < m_dx.size(); ++k)
            if (inside(cx + m_dx[k], cy + m_dy[k], mapSize))
                take(centre + m_dy[k] * mapSize + m_dx[k], m_weights[k] / sum);
    }

private:
    static bool inside(int x, int y, int n) { return x >= 0 && y >= 0 && x < n && y < n; }
    int m_radius;
    std::vector<int> m_dx, m_dy;
    std::vector<float> m_weights;    ///< raw, for clipped sums
    std::vector<float> m_normalised; ///< the full disc's, summing to 1
};

/// Particle hydraulic erosion. The object keeps the droplet generator and the brush between
/// runs, so eroding in slices continues the same droplet sequence; equal seeds give equal maps.
class TerrainErosion {
public:
    /// Erodes map (mapSize × mapSize, row by row) in place with numIterations droplets. The
    /// generator is reseeded on resetSeed, on first use or when the seed changed; the brush is
    /// rebuilt when the radius changed.
    void Erode(std::vector<float>& map, const TerrainErosionSettings& settings, int mapSize,
               int numIterations, bool resetSeed);

    const ErosionBrush* brush() const { return m_brush ? &*m_brush : nullptr; }

    /// Bilinear height and slope at a position inside the map.
    static HeightAndGradient CalculateHeightAndGradient(const std::vector<float>& map, int mapSize,
                                                        float posX, float posY);
    /// What a droplet can carry: the drop times speed, water and factor, never below the floor;
    /// a product that is not a number counts as below the floor.
    static float CarryCapacity(float deltaHeight, float speed, float water, const TerrainErosionSettings& s);
    /// The droplet gains speed going down and loses it going up, stopping at 0 rather than
    /// taking the root of a negative number.
    static float NextSpeed(float speed, float deltaHeight, float gravity);

private:
    std::optional<engine::Random> m_prng;
    int m_currentSeed = 0;
    std::optional<ErosionBrush> m_brush;
};
