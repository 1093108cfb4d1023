#pragma once

#include "environment/FloatGrid.h"

/// The mesh producer's island noise: octaves at random offsets, globally normalised and faded
/// out towards the square's edge.
struct HeightMapProducerSettings {
    float scale = 50;
    int octaves = 6;
    float persistence = 0.4f;
    float lacunarity = 2;
    int seed = 10;
    bool useFalloff = true;
};

namespace HeightMapProducer {

/// mapSize × mapSize heights of about 0..1, at(x, y) = value at column x, row y.
FloatGrid Generate(int mapSize, const HeightMapProducerSettings& settings);

} // namespace HeightMapProducer
