/*
 * Simulates water droplets that run downhill one after another over a square height map, picking
 * up soil where they can carry more and dropping it where they cannot. Erode moves a droplet one
 * unit per step, reads the height before and after, and derives from the difference how much it
 * can carry, how much ground moves and its next speed. Droplets share the map, so later ones flow
 * over the ground that earlier ones have changed.
 */
#include "environment/TerrainErosion.h"

#include <algorithm>
#include <cmath>

ErosionBrush::ErosionBrush(int radius) : m_radius(std::max(radius, 1)) {
    float sum = 0;
    for (int dy = -m_radius; dy <= m_radius; ++dy) {
        for (int dx = -m_radius; dx <= m_radius; ++dx) {
            const int sq = dx * dx + dy * dy;
            if (sq >= m_radius * m_radius) continue;
            // For radius 3 the centre weighs 1, a direct neighbour 2/3 and offset (2, 2) about
            // 0.06. The centre is kept even at radius 1, so the sum is at least 1 and safe to
            // divide by.
            const float w = 1 - std::sqrt(float(sq)) / float(m_radius);
            m_dx.push_back(dx);
            m_dy.push_back(dy);
            m_weights.push_back(w);
            sum += w;
        }
    }
    m_normalised.reserve(m_weights.size());
    for (float w : m_weights)
        m_normalised.push_back(w / sum);
}

std::size_t ErosionBrush::memoryBytes() const {
    return sizeof(*this) + (m_dx.capacity() + m_dy.capacity()) * sizeof(int) +
           (m_weights.capacity() + m_normalised.capacity()) * sizeof(float);
}

HeightAndGradient TerrainErosion::CalculateHeightAndGradient(const std::vector<float>& map, int mapSize,
                                                             float posX, float posY) {
    const int x = int(posX);
    const int y = int(posY);
    const float u = posX - float(x);
    const float v = posY - float(y);
    // The cell's right and lower neighbours are read too, so both coordinates must lie in 0 up to
    // but not including mapSize - 1.
    const std::size_t i = std::size_t(y) * std::size_t(mapSize) + std::size_t(x);
    const float nw = map[i];
    const float ne = map[i + 1];
    const float sw = map[i + std::size_t(mapSize)];
    const float se = map[i + std::size_t(mapSize) + 1];
    HeightAndGradient r;
    // With nw = sw = 1, ne = se = 3, u = 0.25 and v = 0.5, the slope is 2 in x and 0 in y, and the
    // height is 1.5.
    r.gradientX = (ne - nw) * (1 - v) + (se - sw) * v;
    r.gradientY = (sw - nw) * (1 - u) + (se - ne) * u;
    r.height = nw * (1 - u) * (1 - v) + ne * u * (1 - v) + sw * (1 - u) * v + se * u * v;
    return r;
}

float TerrainErosion::CarryCapacity(float deltaHeight, float speed, float water,
                                    const TerrainErosionSettings& s) {
    // With the default factor 4, a drop of 0.1 at speed 1 and water 1 gives 0.4; going uphill the
    // product is negative and the floor applies.
    const float c = -deltaHeight * speed * water * s.sedimentCapacityFactor;
    // std::max would hand a NaN straight through.
    return c >= s.minSedimentCapacity ? c : s.minSedimentCapacity;
}

float TerrainErosion::NextSpeed(float speed, float deltaHeight, float gravity) {
    // At speed 1 and gravity 4, a drop of 0.25 gives the root of 2, about 1.41, and a rise of 0.25
    // gives 0.
    const float sq = speed * speed - deltaHeight * gravity;
    return sq > 0 ? std::sqrt(sq) : 0.0f;
}

void TerrainErosion::Erode(std::vector<float>& map, const TerrainErosionSettings& s, int mapSize,
                           int numIterations, bool resetSeed) {
    if (mapSize < 2 || map.size() < std::size_t(mapSize) * std::size_t(mapSize)) return;
    if (resetSeed || !m_prng || s.seed != m_currentSeed) {
        m_prng.emplace(std::uint64_t(std::int64_t(s.seed)));
        m_currentSeed = s.seed;
    }
    // Repeats the constructor's clamp; otherwise a radius of 0 would differ from the stored 1 and
    // rebuild the brush on each call.
    if (!m_brush || m_brush->radius() != std::max(s.erosionRadius, 1)) m_brush.emplace(s.erosionRadius);
    engine::Random& prng = *m_prng;
    const ErosionBrush& brush = *m_brush;
    const float limit = float(mapSize - 1);

    for (int iteration = 0; iteration < numIterations; ++iteration) {
        float posX = float(prng.range(0, mapSize - 1));
        float posY = float(prng.range(0, mapSize - 1));
        float dirX = 0;
        float dirY = 0;
        float speed = s.initialSpeed;
        float water = s.initialWaterVolume;
        float sediment = 0;

        for (int lifetime = 0; lifetime < s.maxDropletLifetime; ++lifetime) {
            const int nodeX = int(posX);
            const int nodeY = int(posY);
            const int dropletIndex = nodeY * mapSize + nodeX;
            const float cellOffsetX = posX - float(nodeX);
            const float cellOffsetY = posY - float(nodeY);

            const HeightAndGradient hg = CalculateHeightAndGradient(map, mapSize, posX, posY);
            // The gradient points uphill, so it is subtracted to turn the droplet downhill.
            dirX = dirX * s.inertia - hg.gradientX * (1 - s.inertia);
            dirY = dirY * s.inertia - hg.gradientY * (1 - s.inertia);
            const float len = std::sqrt(dirX * dirX + dirY * dirY);
            // Scaled to length 1, so a step covers the same distance on any slope. On flat ground
            // a droplet with no direction yet stays at zero and ends below.
            if (len != 0) {
                dirX /= len;
                dirY /= len;
            }
            posX += dirX;
            posY += dirY;
            // Must come before the next height is read, as that lookup needs a full cell around
            // the new position.
            if ((dirX == 0 && dirY == 0) || posX < 0 || posX >= limit || posY < 0 || posY >= limit) break;

            const float newHeight = CalculateHeightAndGradient(map, mapSize, posX, posY).height;
            const float deltaHeight = newHeight - hg.height;
            const float capacity = CarryCapacity(deltaHeight, speed, water, s);

            if (sediment > capacity || deltaHeight > 0) {
                // Going uphill, the droplet fills the dip behind it by at most the rise; otherwise
                // it drops a share of its surplus.
                const float amount = deltaHeight > 0 ? std::min(deltaHeight, sediment)
                                                     : (sediment - capacity) * s.depositSpeed;
                sediment -= amount;
                // Goes to the cell the droplet has just left, not the new one. The four shares sum
                // to 1: offsets 0.25 and 0.5 give 0.375, 0.125, 0.375 and 0.125.
                map[std::size_t(dropletIndex)] += amount * (1 - cellOffsetX) * (1 - cellOffsetY);
                map[std::size_t(dropletIndex + 1)] += amount * cellOffsetX * (1 - cellOffsetY);
                map[std::size_t(dropletIndex + mapSize)] += amount * (1 - cellOffsetX) * cellOffsetY;
                map[std::size_t(dropletIndex + mapSize + 1)] += amount * cellOffsetX * cellOffsetY;
            } else {
                // Capped at the drop, so it does not dig a pit deeper than the step down. With
                // capacity 0.4, no sediment and erodeSpeed 0.3 it would take 0.12, but a drop of
                // 0.1 limits it to 0.1.
                const float amount = std::min((capacity - sediment) * s.erodeSpeed, -deltaHeight);
                brush.forEach(nodeX, nodeY, mapSize, [&](int node, float w) {
                    float& h = map[std::size_t(node)];
                    // A node gives up no more than its height, and the droplet gains just what was
                    // really taken.
                    const float taken = std::min(h, amount * w);
                    h -= taken;
                    sediment += taken;
                });
            }
            // Updated last, so the new speed and the reduced water count from the next step on.
            speed = NextSpeed(speed, deltaHeight, s.gravity);
            water *= 1 - s.evaporateSpeed;
        }
    }
}
