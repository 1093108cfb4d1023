/*
 * Fills a square mask by running each cell's larger axis distance from the centre through a steep
 * curve.
 */
#include "environment/FalloffGenerator.h"

#include <algorithm>
#include <cmath>

namespace FalloffGenerator {

float Evaluate(float d) {
    const float a = d * d * d;
    const float r = 2.2f - 2.2f * d;
    return a / (a + r * r * r);
}

FloatGrid GenerateFalloffMap(int size) {
    FloatGrid map(std::max(size, 0), std::max(size, 0));
    for (int i = 0; i < map.width; ++i) {
        for (int j = 0; j < map.height; ++j) {
            // Stops short of 1: size 4 gives -1, -0.5, 0 and 0.5, so just the first row and column
            // fall to 0.
            const float a = float(i) / float(size) * 2 - 1;
            const float b = float(j) / float(size) * 2 - 1;
            const float d = std::max(std::fabs(a), std::fabs(b));
            map.at(i, j) = 1 - Evaluate(d);
        }
    }
    return map;
}

} // namespace FalloffGenerator
