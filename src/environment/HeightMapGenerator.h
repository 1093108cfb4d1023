#pragma once

#include "environment/FloatGrid.h"
#include "environment/Noise.h"

#include "engine/tween/Curve.h"

/// What shapes a noise field into ground heights.
struct HeightMapSettings {
    NoiseSettings noiseSettings;
    bool useFalloff = false;
    float heightMultiplier = 1;
    engine::Curve heightCurve = engine::Curve::linear();

    float minHeight() const { return heightMultiplier * heightCurve.evaluate(0); }
    float maxHeight() const { return heightMultiplier * heightCurve.evaluate(1); }
};

/// A height field with its lowest and highest value.
struct HeightMap {
    FloatGrid values;
    float minValue = 0;
    float maxValue = 0;
};

namespace HeightMapGenerator {

/// Noise × curve(noise) × multiplier, times the island falloff when asked for.
HeightMap GenerateHeightMap(int width, int height, const HeightMapSettings& settings, glm::vec2 sampleCentre);

} // namespace HeightMapGenerator
