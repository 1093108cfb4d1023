#pragma once

#include "engine/assets/Assets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace test_support {

/// How many pixels of the box (screen pixels, origin top left, far edges excluded) lie within
/// `tolerance` of the colour in each channel: what the windowed tests look for in a picture.
inline int pixelsNear(const engine::Image& shot, int x0, int y0, int x1, int y1, int r, int g, int b,
                      int tolerance = 30) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* c = &shot.rgba[(std::size_t(y) * shot.width + std::size_t(x)) * 4];
            if (std::abs(c[0] - r) < tolerance && std::abs(c[1] - g) < tolerance && std::abs(c[2] - b) < tolerance) ++n;
        }
    return n;
}

/// The same for a box given in fractions of the picture.
inline int pixelsNearIn(const engine::Image& shot, float x0, float y0, float x1, float y1, int r, int g, int b,
                        int tolerance = 30) {
    return pixelsNear(shot, int(x0 * shot.width), int(y0 * shot.height), int(x1 * shot.width), int(y1 * shot.height),
                      r, g, b, tolerance);
}

} // namespace test_support
