/*
 * Pins the chain that turns a seed into terrain heights: raw noise, its normalizing, the falloff
 * towards the edge and the finished height map. The noise is held first to exact hashes, then to
 * the value range each normalize mode promises. The falloff is checked alone and again inside a
 * produced island, and the last test recomputes a height map cell by cell from the raw noise. The
 * tests share no state, so they can run in any order.
 */
#include "TerrainHash.h"

#include "environment/FalloffGenerator.h"
#include "environment/HeightMapGenerator.h"
#include "environment/HeightMapProducer.h"
#include "environment/Noise.h"
#include "environment/PerlinNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Fields not set here keep the defaults of NoiseSettings, so the pinned hash of the 48 × 40 map
// also changes when one of those defaults does.
NoiseSettings noise(NormalizeMode mode, int seed) {
    NoiseSettings s;
    s.normalizeMode = mode;
    s.seed = seed;
    return s;
}

} // namespace

// Golden values of our own noise: a change here changes every island made from a seed.
TEST(Noise, equalSeedsGiveTheSameBytesAndThePinnedOnes) {
    const FloatGrid a = Noise::GenerateNoiseMap(48, 40, noise(NormalizeMode::Global, 3), {5, -2});
    const FloatGrid b = Noise::GenerateNoiseMap(48, 40, noise(NormalizeMode::Global, 3), {5, -2});
    EXPECT_EQ(a.values, b.values);
    // Without this check a generator that ignored its seed would still pass the comparison of a
    // and b.
    EXPECT_NE(a.values, Noise::GenerateNoiseMap(48, 40, noise(NormalizeMode::Global, 4), {5, -2}).values);
    EXPECT_EQ(bytesHash(a.values), 4286812482871475747u);
    EXPECT_EQ(bytesHash(HeightMapProducer::Generate(64, {}).values), 1613213220165031207u);
    EXPECT_FLOAT_EQ(PerlinNoise::Sample(0.25f, 0.75f), 0.40712118f);
}

// The bounds are compared without tolerance: the smallest value of a map must land on 0 itself and
// the largest on 1, whatever the seed.
TEST(Noise, localModeSpansExactlyZeroToOne) {
    for (int seed : {0, 1, 77, -5}) {
        for (int size : {2, 17, 64}) {
            const FloatGrid m =
                Noise::GenerateNoiseMap(size, size + 3, noise(NormalizeMode::Local, seed), {0, 0});
            const auto [lo, hi] = std::minmax_element(m.values.begin(), m.values.end());
            EXPECT_EQ(*lo, 0.0f) << seed << " " << size;
            EXPECT_EQ(*hi, 1.0f) << seed << " " << size;
        }
    }
    // One value has no span: it reads as the floor, not as a division by zero.
    const FloatGrid one = Noise::GenerateNoiseMap(1, 1, noise(NormalizeMode::Local, 1), {0, 0});
    EXPECT_EQ(one.values, std::vector<float>{0});
}

TEST(Noise, globalModeKeepsOnlyTheLowerClamp) {
    NoiseSettings s = noise(NormalizeMode::Global, 9);
    s.octaves = 1;
    s.scale = 3;
    const FloatGrid m = Noise::GenerateNoiseMap(64, 64, s, {0, 0});
    const auto [lo, hi] = std::minmax_element(m.values.begin(), m.values.end());
    EXPECT_GE(*lo, 0.0f);
    // One octave: (h + 1) / (1 / 0.9) reaches past 1 on a peak but never past 1.8.
    EXPECT_GT(*hi, 1.0f);
    // With h at most 1 the bound is 2 × 0.9 = 1.8, and passing 1 takes only h > 1 / 0.9 − 1, about
    // 0.11.
    EXPECT_LE(*hi, 1.8f);
}

TEST(Falloff, isZeroOnTheFirstRowAndColumnAndOneInTheMiddle) {
    const FloatGrid f = FalloffGenerator::GenerateFalloffMap(32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(f.at(i, 0), 0.0f);
        EXPECT_EQ(f.at(0, i), 0.0f);
        // At i = 0 the cell (31, 0) would lie on the zero edge checked above, so (31, 1) is read
        // instead.
        EXPECT_GT(f.at(31, std::max(i, 1)), 0.0f); // the last ones are small but not 0
    }
    EXPECT_EQ(f.at(16, 16), 1.0f);
    EXPECT_EQ(FalloffGenerator::Evaluate(1), 1.0f);
    EXPECT_EQ(FalloffGenerator::Evaluate(0), 0.0f);

    // Default settings must already include the falloff, or the edge of the island would carry
    // noise.
    const FloatGrid island = HeightMapProducer::Generate(40, {});
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(island.at(i, 0), 0.0f);
        EXPECT_EQ(island.at(0, i), 0.0f);
    }
}

TEST(HeightMapGenerator, shapesTheNoiseByCurveMultiplierAndFalloff) {
    HeightMapSettings s;
    s.noiseSettings = noise(NormalizeMode::Local, 2);
    s.heightMultiplier = 10;
    s.heightCurve = engine::Curve({{0, 0, 0, 0}, {1, 1, 2, 2}});
    // Same size, settings and offset as the map below, so each cell can be recomputed; the noise
    // counts twice, as a factor and as the curve's argument.
    const FloatGrid raw = Noise::GenerateNoiseMap(24, 24, s.noiseSettings, {0, 0});
    const HeightMap plain = HeightMapGenerator::GenerateHeightMap(24, 24, s, {0, 0});
    for (std::size_t i = 0; i < raw.values.size(); ++i)
        EXPECT_FLOAT_EQ(plain.values.values[i], raw.values[i] * s.heightCurve.evaluate(raw.values[i]) * 10);
    EXPECT_EQ(plain.maxValue, 10.0f); // the Local maximum 1 × curve(1) × 10
    EXPECT_EQ(plain.minValue, 0.0f);
    // These limits come from the settings alone, before a map exists: 10 × curve(0) = 0 and 10 ×
    // curve(1) = 10.
    EXPECT_EQ(s.minHeight(), 0.0f);
    EXPECT_EQ(s.maxHeight(), 10.0f);

    s.useFalloff = true;
    const HeightMap island = HeightMapGenerator::GenerateHeightMap(24, 24, s, {0, 0});
    EXPECT_EQ(island.values.at(0, 5), 0.0f);
    EXPECT_EQ(island.values.at(7, 0), 0.0f);
    // Taller than wide: the falloff covers every row instead of reading past its end.
    const HeightMap tall = HeightMapGenerator::GenerateHeightMap(8, 20, s, {0, 0});
    EXPECT_EQ(tall.values.at(3, 0), 0.0f);
}
