#pragma once

#include "environment/FloatGrid.h"

#include <glm/vec2.hpp>

enum class NormalizeMode { Local = 0, Global = 1 };

/// How one octave-noise field is made; the defaults are those of a fresh height setting.
struct NoiseSettings {
    NormalizeMode normalizeMode = NormalizeMode::Local;
    float scale = 50;
    int octaves = 6;
    float persistance = 0.6f;
    float lacunarity = 2;
    int seed = 0;
    glm::vec2 offset{0, 0};

    /// Brings the values into their useful ranges; the generators use the settings as they are.
    void ValidateValues();
};

/// Fractal noise: octaves of gradient noise at random per-octave offsets, normalised either by
/// the map's own extremes (Local) or by the largest sum the octaves can reach (Global).
namespace Noise {

/// A mapWidth × mapHeight field; at(x, y) is the value at column x, row y.
FloatGrid GenerateNoiseMap(int mapWidth, int mapHeight, const NoiseSettings& settings,
                           glm::vec2 sampleCentre);

} // namespace Noise
