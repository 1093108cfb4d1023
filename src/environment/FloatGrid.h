#pragma once

#include <cstddef>
#include <vector>

/// A rectangle of floats kept row by row (index y × width + x): the one array shape the terrain
/// generators, bakers and the island baker pass between them.
struct FloatGrid {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    FloatGrid() = default;
    FloatGrid(int w, int h, float fill = 0)
        : width(w), height(h), values(std::size_t(w) * std::size_t(h), fill) {}

    float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    float at(int x, int y) const { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};
