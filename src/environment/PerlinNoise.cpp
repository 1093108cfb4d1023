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
constexpr float kGradX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradY[8] = {1, 1, -1, -1, 0, 0, 1, -1};
float grad(std::uint8_t hash, float x, float y) {
    return kGradX[hash & 7] * x + kGradY[hash & 7] * y;
}

/// floor without a library call (the baseline instruction set has no rounding instruction).
float floorOf(float v) {
    const float t = float(std::int64_t(v));
    return t > v ? t - 1 : t;
}

} // namespace

float Sample(float x, float y) {
    // A scale of 0 makes infinities; they read as the middle value rather than as a lattice index.
    if (!(std::fabs(x) < 1e15f && std::fabs(y) < 1e15f)) return 0.5f;
    static const auto& p = permutation().p;
    const float fx = floorOf(x);
    const float fy = floorOf(y);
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
