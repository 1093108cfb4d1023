/*
 * Builds a square height grid by summing octaves of noise for each cell, scaling the sum and
 * optionally fading it by distance from the centre. The random offsets are drawn before the cell
 * loop, so all cells share the same set.
 */
#include "environment/HeightMapProducer.h"

#include "environment/FalloffGenerator.h"
#include "environment/PerlinNoise.h"

#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace HeightMapProducer {

FloatGrid Generate(int mapSize, const HeightMapProducerSettings& s) {
    const int n = std::max(mapSize, 0);
    FloatGrid map(n, n);
    engine::Random prng(std::uint64_t(std::int64_t(s.seed)));
    struct Offset {
        float x, y;
    };
    std::vector<Offset> offsets(std::size_t(std::max(s.octaves, 0)));
    float maxPossible = 0;
    float amplitude = 1;
    for (auto& o : offsets) {
        o.x = float(prng.range(-100000, 100000));
        o.y = float(prng.range(-100000, 100000));
        // Sums the octave weights for the scaling below: six octaves at persistence 0.4 give about
        // 1.66.
        maxPossible += amplitude;
        amplitude *= s.persistence;
    }
    const float half = float(n) / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            amplitude = 1;
            float frequency = 1;
            float h = 0;
            for (const auto& o : offsets) {
                h += amplitude * (2 * PerlinNoise::Sample(frequency * (float(x) - half + o.x) / s.scale,
                                                          frequency * (float(y) - half + o.y) / s.scale) -
                                  1);
                amplitude *= s.persistence;
                frequency *= s.lacunarity;
            }
            // With a weight sum of 1.66, a noise sum of 0 becomes 0.9 / 1.66, about 0.54. Sums
            // below -1 are cut to 0.
            float value = std::clamp((h + 1) / (maxPossible / 0.9f), 0.0f, 2147483647.0f);
            if (s.useFalloff) {
                // The larger axis distance makes square rings: on a 100-cell map, column 0 gives 1
                // and the cell at (50, 50) gives 0.
                const float d =
                    std::max(std::fabs(float(x) / float(n) * 2 - 1), std::fabs(float(y) / float(n) * 2 - 1));
                value *= 1 - FalloffGenerator::Evaluate(d);
            }
            map.at(x, y) = value;
        }
    }
    return map;
}

} // namespace HeightMapProducer
