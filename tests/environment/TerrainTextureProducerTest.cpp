/*
 * Checks the baking of heights, meshes and layer settings into packed height, normal, splat and
 * colour maps, and then the packing of layer textures into one mipmapped RGB565 array. Most inputs
 * are small or uniform, so the expected pixels follow from arithmetic that can be done by hand.
 * Some maps are baked from the height grid alone, others from a mesh generated from a grid, and
 * the splat map from both. The tests share no state and can run in any order.
 */
#include "TerrainHash.h"

#include "environment/HeightMapProducer.h"
#include "environment/TerrainTextureArray.h"
#include "environment/TerrainTextureProducer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TTP = TerrainTextureProducer;

TEST(TerrainTextureProducer, packsSixteenBitHeightsAndClampsBeforePacking) {
    const struct {
        float value;
        float r, g;
    } cases[] = {
        {1, 255, 255},
        {0.5f, 255, 127}, // 32767
        {0, 0, 0},
        // Past the ends: a height of 1.2 once wrapped its high byte round to a low height.
        {1.2f, 255, 255},
        {1.7f, 255, 255},
        {-0.3f, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    // The value is scaled to 65535 and cut to a whole number; r takes the low byte and g the high
    // one. For 0.5 that is 32767 = 127 * 256 + 255, hence (255, 127). NaN has to come out as 0,
    // although it fails every ordered comparison.
    for (const auto& c : cases) {
        const glm::vec4 p = TTP::Pack16bitHeightmapTo8bit(c.value);
        EXPECT_FLOAT_EQ(p.r * 255, c.r) << c.value;
        EXPECT_FLOAT_EQ(p.g * 255, c.g) << c.value;
        EXPECT_EQ(p.b, 0);
        EXPECT_EQ(p.a, 0);
    }
    FloatGrid g(2, 1);
    g.values = {0.25f, 2};
    const PackedHeightMap packed = TTP::TextureFromHeightMap(g);
    // Pairs lie one after another, low byte first: 0.25 gives 16383 = 63 * 256 + 255, so 255 and
    // 63 over 255. The 2 is clamped to 1 and fills both bytes.
    EXPECT_EQ(packed.rg, (std::vector<float>{float(16383 % 256) / 255, float(16383 / 256) / 255, 1, 1}));
}

TEST(TerrainTextureProducer, normalIsTheSobelSumsWithThePointsOwnHeightAsY) {
    FloatGrid h(3, 3);
    h.values = {0.1f, 0.2f, 0.3f, //
                0.4f, 0.5f, 0.6f, //
                0.7f, 0.8f, 0.9f};
    // Gx = (0.1 + 0.8 + 0.7) − (0.3 + 1.2 + 0.9) = −0.8; Gz = (0.7 + 1.6 + 0.9) − (0.1 + 0.4 + 0.3) = 2.4.
    const glm::vec3 n = TTP::GetNormalFromHeightmapAtPoint(h, 1, 1);
    // Before normalising the vector is (0.2, 0.5, 2.4): x is the Gx sum plus 1, y the centre
    // height and z the Gz sum.
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.8f + 1, 0.5f, 2.4f));
    EXPECT_NEAR(n.x, expected.x, 1e-6f);
    EXPECT_NEAR(n.y, expected.y, 1e-6f);
    EXPECT_NEAR(n.z, expected.z, 1e-6f);
    const Rgba8Image map = TTP::NormalmapFromHeightMap(h);
    // Each component is moved from -1..1 to 0..255 and rounded, which gives about (138, 153, 252)
    // here.
    EXPECT_EQ(map.get(1, 1), glm::u8vec4(std::lround((expected.x * 0.5f + 0.5f) * 255),
                                         std::lround((expected.y * 0.5f + 0.5f) * 255),
                                         std::lround((expected.z * 0.5f + 0.5f) * 255), 255));
}

TEST(TerrainTextureProducer, layersPaintTheInteriorAndTheOuterRingStaysBlank) {
    const FloatGrid h = HeightMapProducer::Generate(16, {});
    const TerrainMeshData mesh = TerrainMesh::GenerateMesh(h, 100, 20);
    TerrainTextureProducerSettings one;
    one.layers = {{{0.2f, 0.4f, 0.6f, 1}, 0.7f, 0.7f, 0, 1}};
    TerrainTextureProducerSettings tinted;
    tinted.layers = {{{0.2f, 0.4f, 0.6f, 1}, 0, 0, 0, 3}};

    const Rgba8Image maps[] = {
        TTP::NormalmapFromTerrainMesh(mesh), TTP::SplatmapFromTerrainMesh(h, mesh, one),
        TTP::SplatmapFromTextureData(h, tinted), TTP::ColormapFromTextureData(h, one, 0, 1)};
    // The loop walks the four sides together, meeting each corner twice. Blank means alpha 0 as
    // well.
    for (const Rgba8Image& m : maps) {
        ASSERT_EQ(m.width, 16);
        for (int i = 0; i < 16; ++i)
            for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 15}, std::pair{0, i}, std::pair{15, i}})
                EXPECT_EQ(m.get(x, y), glm::u8vec4(0)) << x << " " << y;
    }
    // Layer 0 starts at 0 whatever it says, so with no blend it covers every interior pixel.
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            // The layer names channel 1, so its full weight lands in green.
            EXPECT_EQ(maps[1].get(x, y), glm::u8vec4(0, 255, 0, 0));
            EXPECT_EQ(maps[2].get(x, y), glm::u8vec4(51, 102, 153, 255)); // channel 3 paints the tint
            EXPECT_EQ(maps[3].get(x, y), glm::u8vec4(51, 102, 153, 255));
        }
}

TEST(TerrainTextureProducer, laterLayersPaintWhereHeightAndSlopeHavePassedTheirStart) {
    FloatGrid h(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            h.at(x, y) = x < 2 ? 0.1f : 0.9f;
    // The mesh comes from an all-zero grid, not from h, so its slope is the same everywhere and
    // height alone decides which layer shows.
    const TerrainMeshData flat = TerrainMesh::GenerateMesh(FloatGrid(5, 5), 10, 1);
    TerrainTextureProducerSettings s;
    s.layers = {{{1, 1, 1, 1}, 0, 0, 0, 0}, {{1, 1, 1, 1}, 0.5f, 0, 0, 2}};
    const Rgba8Image splat = TTP::SplatmapFromTerrainMesh(h, flat, s);
    EXPECT_EQ(splat.get(1, 2), glm::u8vec4(255, 0, 0, 0)); // low: the base layer
    // Red has dropped to 0: a later layer at full weight replaces the base instead of adding to
    // it.
    EXPECT_EQ(splat.get(3, 2), glm::u8vec4(0, 0, 255, 0)); // high: the second layer over it
    // Halfway gives t = 0.5 and 3 * 0.25 - 2 * 0.125 = 0.5; past the upper edge t is held at 1.
    EXPECT_FLOAT_EQ(TTP::HLSLSmoothStep(0, 2, 1), 0.5f);
    EXPECT_FLOAT_EQ(TTP::HLSLSmoothStep(0, 2, 3), 1);
    EXPECT_FLOAT_EQ(TTP::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(TTP::HLSLSaturate(-2), 0);
}

TEST(TerrainTextureArray, packsEveryLayerWithItsMipChainAndRefusesOtherSizes) {
    Rgba8Image white(512, 512), checker(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            white.set(x, y, glm::vec4(1));
            checker.set(x, y, (x + y) % 2 ? glm::vec4(1) : glm::vec4(0, 0, 0, 1));
        }
    std::string error;
    const TerrainTextureArray a = TerrainTextureArrayBaker::GenerateTextureArray({&white, &checker}, error);
    ASSERT_TRUE(error.empty()) << error;
    // Halving 512 down to 1 takes nine steps, so there are ten levels.
    EXPECT_EQ(a.mipCount, 10);
    ASSERT_EQ(a.levels.size(), 10u);
    EXPECT_EQ(a.levels[0].size(), 2u * 512 * 512);
    EXPECT_EQ(a.levels[9].size(), 2u);
    EXPECT_EQ(a.levels[0][0], 0xFFFF);
    // Within a level the layers follow one another, so index 512 * 512 is the first texel of the
    // checker, which is black.
    EXPECT_EQ(a.levels[0][512 * 512], 0x0000);
    // One step down the checker averages to mid grey in every channel.
    EXPECT_EQ(a.levels[1][256 * 256], TerrainTextureArrayBaker::ToRgb565({128, 128, 128, 255}));
    // Red takes the top five bits, green the middle six and blue the low five: 32768 + 1024 + 16 =
    // 33808.
    EXPECT_EQ(TerrainTextureArrayBaker::ToRgb565({128, 128, 128, 255}), (16 << 11) | (32 << 5) | 16);

    Rgba8Image small(256, 256);
    // Refusal shows as an array without levels and a message naming the offending texture by its
    // index from 0.
    EXPECT_TRUE(TerrainTextureArrayBaker::GenerateTextureArray({&white, &small}, error).levels.empty());
    EXPECT_NE(error.find("channel texture 1"), std::string::npos);
}
