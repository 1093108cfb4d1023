#include "environment/PerlinNoise.h"

#include "engine/random/Random.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace PerlinNoise {

namespace {

struct Permutation {
    std::array<std::uint8_t, 512> p{};
    Permutation() {
        std::array<std::uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i)
            base[i] = std::uint8_t(i);
        engine::Random rng(0x7e55a417u);
        for (int i = 255; i > 0; --i) {
            const int j = rng.range(0, i + 1);
            std::swap(base[i], base[j]);
        }
        for (int i = 0; i < 512; ++i)
            p[i] = base[i & 255];
    }
};

const Permutation& permutation() {
    static const Permutation table;
    return table;
}

float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// Eight gradient directions: the axes and the diagonals.
float grad(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float Sample(float x, float y) {
    const auto& p = permutation().p;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = int(std::int64_t(fx) & 255);
    const int yi = int(std::int64_t(fy) & 255);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    const std::uint8_t aa = p[p[xi] + yi];
    const std::uint8_t ab = p[p[xi] + yi + 1];
    const std::uint8_t ba = p[p[xi + 1] + yi];
    const std::uint8_t bb = p[p[xi + 1] + yi + 1];
    const float n = lerp(lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u),
                         lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u), v);
    // The diagonal gradients reach ±1 at most, so this maps into 0..1.
    return (n + 1) * 0.5f;
}

} // namespace PerlinNoise
