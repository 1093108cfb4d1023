/*
 * Fills a grid with summed octaves of gradient noise and then normalises the sums. One seeded
 * generator draws the octave offsets before the first cell is sampled, so equal settings, size and
 * centre give the same map. The generator guards only against negative sizes and octave counts, so
 * callers run ValidateValues first.
 */
#include "environment/Noise.h"

#include "environment/PerlinNoise.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <limits>
#include <vector>

void NoiseSettings::ValidateValues() {
    scale = std::max(scale, 0.01f);
    octaves = std::max(octaves, 1);
    lacunarity = std::max(lacunarity, 1.0f);
    persistance = std::clamp(persistance, 0.0f, 1.0f);
}

namespace Noise {

FloatGrid GenerateNoiseMap(int mapWidth, int mapHeight, const NoiseSettings& s, glm::vec2 sampleCentre) {
    FloatGrid map(std::max(mapWidth, 0), std::max(mapHeight, 0));
    engine::Random prng(std::uint64_t(std::int64_t(s.seed)));
    std::vector<glm::vec2> octaveOffsets(std::size_t(std::max(s.octaves, 0)));
    float maxPossible = 0;
    float amplitude = 1;
    for (auto& o : octaveOffsets) {
        // The x and y draws alternate octave by octave; changing their order or number changes the
        // terrain of every seed.
        o.x = float(prng.range(-100000, 100000)) + s.offset.x + sampleCentre.x;
        o.y = float(prng.range(-100000, 100000)) - s.offset.y - sampleCentre.y;
        // Sums the amplitudes: three octaves at persistance 0.5 give 1 + 0.5 + 0.25 = 1.75.
        maxPossible += amplitude;
        amplitude *= s.persistance;
    }

    float maxLocal = std::numeric_limits<float>::lowest();
    float minLocal = std::numeric_limits<float>::max();
    const float halfW = float(map.width) / 2;
    const float halfH = float(map.height) / 2;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            amplitude = 1;
            float frequency = 1;
            float h = 0;
            for (const auto& o : octaveOffsets) {
                const float sx = (float(x) - halfW + o.x) / s.scale * frequency;
                const float sy = (float(y) - halfH + o.y) / s.scale * frequency;
                h += (PerlinNoise::Sample(sx, sy) * 2 - 1) * amplitude;
                amplitude *= s.persistance;
                frequency *= s.lacunarity;
            }
            maxLocal = std::max(maxLocal, h);
            minLocal = std::min(minLocal, h);
            // Global ignores this map's own extremes, so maps made around different centres agree
            // where they sample the same point. With maxPossible 1.75, a sum of 0.75 becomes 0.9;
            // higher sums may pass 1.
            if (s.normalizeMode == NormalizeMode::Global)
                h = std::clamp((h + 1) / (maxPossible / 0.9f), 0.0f, 2147483647.0f);
            map.at(x, y) = h;
        }
    }
    if (s.normalizeMode == NormalizeMode::Local) {
        // A flat map has no span to stretch: it reads as the floor.
        const float span = maxLocal - minLocal;
        for (float& v : map.values)
            v = span > 0 ? std::clamp((v - minLocal) / span, 0.0f, 1.0f) : 0.0f;
    }
    return map;
}

} // namespace Noise
