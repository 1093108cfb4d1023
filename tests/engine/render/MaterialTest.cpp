/*
 * Checks how materials and shader properties store values, how an unknown shader name is replaced,
 * and how pictures become PNG bytes. Plain objects suffice: no test here builds an engine or draws
 * a frame.
 */
#include "engine/render/Material.h"
#include "engine/log/Log.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image.h>

using namespace engine;

TEST(Material, copiesAreIndependentAndStartFromShaderDefaults) {
    auto m = Material::create("Standard", "rock");
    EXPECT_EQ(m->color(), glm::vec4(1)) << "shader default";
    EXPECT_EQ(m->mainTextureScale(), glm::vec2(1));
    m->setFloat("_Blend", 0.25f);
    m->enableKeyword("WET");
    // The copy is taken after the float and keyword are set, so it starts with both, and later
    // edits must not reach back into the original.
    Material copy(*m);
    copy.setFloat("_Blend", 1);
    copy.disableKeyword("WET");
    copy.setMainTextureOffset({0, -1});
    EXPECT_EQ(m->getFloat("_Blend"), 0.25f);
    EXPECT_TRUE(m->isKeywordEnabled("WET"));
    EXPECT_EQ(m->mainTextureOffset(), glm::vec2(0));
    EXPECT_EQ(copy.mainTextureOffset(), glm::vec2(0, -1));
    EXPECT_EQ(copy.mainTextureScale(), glm::vec2(1)) << "offset leaves the scale";
}

TEST(Material, unknownShaderFallsBackToStandardWithAnError) {
    LogCapture log;
    // The error is expected, so stderr is silenced around the call; the capture must already exist
    // to record it.
    Log::setStderr(false);
    auto m = Material::create("No/Such", "typo");
    Log::setStderr(true);
    ASSERT_TRUE(m->shader());
    EXPECT_EQ(m->shader()->name(), "Standard");
    EXPECT_TRUE(log.contains(LogLevel::Error, "No/Such"));
}

TEST(Material, valuesOfTheWrongKindReadAsTheFallback) {
    ShaderProperties p;
    p.setFloat("_Storm", 0.75f);
    EXPECT_EQ(p.getVector("_Storm", glm::vec4(7)), glm::vec4(7));
    EXPECT_EQ(p.getFloat("_Storm"), 0.75f);
    EXPECT_EQ(p.getFloat("_Missing", 3), 3);
}

TEST(Screenshot, pngRoundTripsAndBadPicturesAreRefused) {
    Image img{3, 2, {}};
    // The 24 bytes run from 0 to 230, so none wraps.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        img.rgba.push_back(std::uint8_t(i * 10));
    auto png = Screenshot::encodePng(img);
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, n = 0;
    // The decoded buffer belongs to the caller until stbi_image_free.
    stbi_uc* back = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &n, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(std::equal(img.rgba.begin(), img.rgba.end(), back));
    stbi_image_free(back);

    // A 4 by 4 picture needs 64 bytes, not 10.
    EXPECT_TRUE(Screenshot::encodePng(Image{4, 4, std::vector<std::uint8_t>(10)}).empty());
    EXPECT_TRUE(Screenshot::encodePng(Image{}).empty());
}
