// The chunked terrain's map bakers: heights brought to 0..1 by the map's extremes for packing
// and by the height settings' range for the splat map.
#include "environment/TextureGenerator.h"

#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

HeightMap ramp() {
    HeightMap h;
    h.values = FloatGrid(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            h.values.at(x, y) = 10 + 5 * float(x); // 10 .. 30 across
    h.minValue = 10;
    h.maxValue = 30;
    return h;
}

TEST(TextureGeneratorTest, PackedHeightsSpanTheMapsOwnExtremes) {
    const PackedHeightMap p = TextureGenerator::TextureFromHeightMap(ramp());
    ASSERT_EQ(p.width, 5);
    EXPECT_FLOAT_EQ(p.rg[0], 0);
    EXPECT_FLOAT_EQ(p.rg[1], 0) << "the lowest value packs to 0";
    EXPECT_FLOAT_EQ(p.rg[2 * 4], 1);
    EXPECT_FLOAT_EQ(p.rg[2 * 4 + 1], 1) << "the highest to (255, 255)";
    EXPECT_FLOAT_EQ(p.rg[2 * 2], 1) << "the middle to 32767: (255, 127)";
    EXPECT_FLOAT_EQ(p.rg[2 * 2 + 1], 127.0f / 255);
}

TEST(TextureGeneratorTest, TheSplatMapMeasuresHeightsByTheSettingsRange) {
    HeightMapSettings settings;
    settings.heightMultiplier = 40; // 0 .. 40 with the straight curve
    TextureData layers;
    layers.layers = {{{1, 1, 1, 1}, 0, 0, 0, 0}, {{1, 1, 1, 1}, 0.6f, 0, 0, 1}};
    const Rgba8Image splat = TextureGenerator::SplatmapFromTextureData(ramp(), layers, settings);
    // Column 1 is 15 of 40 (sand), column 3 is 25 of 40 (above 0.6: the second channel).
    EXPECT_EQ(splat.get(1, 2).r, 255);
    EXPECT_EQ(splat.get(3, 2).g, 255);
    EXPECT_EQ(splat.get(0, 2).a, 0) << "the outer ring stays empty";

    engine::Material material(engine::ShaderLibrary::find("Standard"));
    TextureGenerator::UpdateMeshHeights(layers, material, settings.minHeight(), settings.maxHeight());
    EXPECT_FLOAT_EQ(material.getFloat("maxHeight"), 40);
    EXPECT_FLOAT_EQ(layers.savedMaxHeight, 40);
}

} // namespace
