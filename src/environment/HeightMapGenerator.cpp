#include "environment/HeightMapGenerator.h"

#include "environment/FalloffGenerator.h"

#include <algorithm>
#include <limits>

namespace HeightMapGenerator {

HeightMap GenerateHeightMap(int width, int height, const HeightMapSettings& settings,
                            glm::vec2 sampleCentre) {
    HeightMap out;
    out.values = Noise::GenerateNoiseMap(width, height, settings.noiseSettings, sampleCentre);
    // Each call evaluates its own copy, so worker threads never share curve state.
    const engine::Curve curve(settings.heightCurve.keys());
    // Square in use; a taller-than-wide request gets a falloff that covers it rather than a read
    // past the end of the falloff.
    FloatGrid falloff;
    if (settings.useFalloff) falloff = FalloffGenerator::GenerateFalloffMap(std::max(width, height));

    float minValue = std::numeric_limits<float>::max();
    float maxValue = std::numeric_limits<float>::lowest();
    for (int x = 0; x < out.values.width; ++x) {
        for (int y = 0; y < out.values.height; ++y) {
            float v = out.values.at(x, y);
            v *= curve.evaluate(v) * settings.heightMultiplier;
            if (settings.useFalloff) v *= falloff.at(x, y);
            out.values.at(x, y) = v;
            minValue = std::min(minValue, v);
            maxValue = std::max(maxValue, v);
        }
    }
    out.minValue = minValue;
    out.maxValue = maxValue;
    return out;
}

} // namespace HeightMapGenerator
