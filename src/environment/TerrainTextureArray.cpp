/*
 * Bakes the channel textures into one mipmapped array of 5-6-5 texels. GrabTextureArray gathers
 * pointers to the settings' textures in channel order and hands them to GenerateTextureArray. That
 * checks the sizes before building anything, then takes one texture at a time down its mip chain
 * with halve and appends the packed texels to the list of the matching level. Layer order within a
 * level is therefore the channel order.
 */
#include "environment/TerrainTextureArray.h"

#include <algorithm>

namespace TerrainTextureArrayBaker {

std::uint16_t ToRgb565(glm::u8vec4 c) {
    // Rounded, not truncated, so a mid grey stays mid grey.
    const unsigned r = (unsigned(c.r) * 31 + 127) / 255;
    // 127 is just under half of 255, so the division rounds to nearest: 128 gives (8064 + 127) /
    // 255 = 32, where truncation would give 31.
    const unsigned g = (unsigned(c.g) * 63 + 127) / 255;
    const unsigned b = (unsigned(c.b) * 31 + 127) / 255;
    return std::uint16_t((r << 11) | (g << 5) | b);
}

namespace {
// One box-filtered step down, in 8-bit colour so the error does not pile up over the chain.
Rgba8Image halve(const Rgba8Image& src) {
    Rgba8Image dst(std::max(src.width / 2, 1), std::max(src.height / 2, 1));
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the column and bit 1 the row of a 2 x 2 block. The clamp
                // matters once a side is 1: both reads then fall on the same texel.
                const int sx = std::min(x * 2 + (k & 1), src.width - 1);
                const int sy = std::min(y * 2 + (k >> 1), src.height - 1);
                const glm::u8vec4 c = src.get(sx, sy);
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += c[ch];
            }
            const std::size_t i = (std::size_t(y) * std::size_t(dst.width) + std::size_t(x)) * 4;
            // The 2 rounds the mean and cannot overflow the byte: the largest sum, 1020, gives
            // 1022 / 4 = 255.
            for (int ch = 0; ch < 4; ++ch)
                dst.pixels[i + std::size_t(ch)] = std::uint8_t((sum[ch] + 2) / 4);
        }
    }
    return dst;
}
} // namespace

TerrainTextureArray GenerateTextureArray(const std::vector<const Rgba8Image*>& textures, std::string& error) {
    constexpr int n = TerrainTextureProducerSettings::textureSize;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i] || textures[i]->width != n || textures[i]->height != n ||
            textures[i]->pixels.size() != std::size_t(n) * n * 4) {
            error = "channel texture " + std::to_string(i) + " is not " + std::to_string(n) + " x " +
                    std::to_string(n);
            return {};
        }
    }
    TerrainTextureArray out;
    out.size = n;
    out.layers = int(textures.size());
    // Counts 512, 256 and so on down to 1, which makes 10 levels.
    for (int s = n; s >= 1; s /= 2)
        ++out.mipCount;
    out.levels.resize(std::size_t(out.mipCount));
    for (const Rgba8Image* t : textures) {
        Rgba8Image level = *t;
        for (int mip = 0; mip < out.mipCount; ++mip) {
            // Filters the previous level, still in 8-bit colour; the 5-6-5 texels are never
            // averaged.
            if (mip > 0) level = halve(level);
            auto& dst = out.levels[std::size_t(mip)];
            for (int y = 0; y < level.height; ++y)
                for (int x = 0; x < level.width; ++x)
                    dst.push_back(ToRgb565(level.get(x, y)));
        }
    }
    return out;
}

TerrainTextureArray GrabTextureArray(const TerrainTextureProducerSettings& settings, std::string& error) {
    std::vector<const Rgba8Image*> textures;
    for (const auto& c : settings.channels)
        textures.push_back(&c.texture);
    return GenerateTextureArray(textures, error);
}

} // namespace TerrainTextureArrayBaker
