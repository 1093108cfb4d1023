/*
 * Turns height fields and terrain meshes into the images the terrain is painted from. The normal,
 * splat and colour bakers share interiorMap, which visits the interior points and asks a small
 * function for each one's colour. Splat and colour maps lay the paint layers over a base colour in
 * list order, with weight deciding how much of each layer covers the point. The packed height map
 * goes its own way: it covers the whole grid, edge included, and keeps floats instead of bytes.
 */
#include "environment/TerrainTextureProducer.h"

#include <algorithm>
#include <cmath>

void Rgba8Image::set(int x, int y, glm::vec4 c) {
    // The index is not checked, so x and y must lie inside the image.
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    for (int k = 0; k < 4; ++k)
        pixels[i + std::size_t(k)] = std::uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
}

glm::u8vec4 Rgba8Image::get(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

namespace TerrainTextureProducer {

// Clamped at both ends: with a = 10 and b = 30, a v of 15 gives 0.25 and a v of 50 gives 1.
float InverseLerp(float a, float b, float v) {
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

float HLSLSaturate(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float HLSLSmoothStep(float a, float b, float x) {
    const float t = InverseLerp(a, b, x);
    // Eases both ends of the ramp: t = 0.25 becomes 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    return t * t * (3 - 2 * t);
}

glm::vec4 Pack16bitHeightmapTo8bit(float value) {
    const float clamped = value > 0 ? std::min(value, 1.0f) : 0.0f; // NaN lands on 0 too
    // A height of 0.5 becomes 32767 = 127 * 256 + 255, so red is 255 / 255 = 1 and green 127 / 255
    // = 0.498.
    const std::uint32_t v = std::uint32_t(clamped * 65535);
    return glm::vec4(float(v % 256) / 255, float((v / 256) % 256) / 255, 0, 0);
}

PackedHeightMap TextureFromHeightMap(const FloatGrid& heights) {
    PackedHeightMap out{heights.width, heights.height, {}};
    out.rg.reserve(heights.values.size() * 2);
    for (float h : heights.values) {
        const glm::vec4 c = Pack16bitHeightmapTo8bit(h);
        out.rg.push_back(c.r);
        out.rg.push_back(c.g);
    }
    return out;
}

glm::vec3 GetNormalFromHeightmapAtPoint(const FloatGrid& H, int x, int y) {
    const float tl = H.at(x - 1, y - 1), t = H.at(x, y - 1), tr = H.at(x + 1, y - 1);
    const float l = H.at(x - 1, y), r = H.at(x + 1, y);
    const float bl = H.at(x - 1, y + 1), b = H.at(x, y + 1), br = H.at(x + 1, y + 1);
    // Both sums weight the neighbours 1, 2, 1. They need all eight of them, which is why the
    // bakers ask only for points one step inside the edge.
    const float gx = (tl + 2 * l + bl) - (tr + 2 * r + br);
    const float gz = (bl + 2 * b + br) - (tl + 2 * t + tr);
    return glm::normalize(glm::vec3(gx + 1, H.at(x, y), gz));
}

namespace {

template <class Colour> Rgba8Image interiorMap(int w, int h, Colour colour) {
    // A negative size would turn into a huge pixel count, so it becomes 0. A side below 3 has no
    // interior and the image stays all zero.
    Rgba8Image img(std::max(w, 0), std::max(h, 0));
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            img.set(x, y, colour(x, y));
    return img;
}

// The three channel colours have alpha 0, so a channel layer at full weight also wipes the alpha
// of what lies beneath; a tint brings its own alpha.
glm::vec4 channelColour(const TerrainLayer& layer) {
    switch (layer.splatMapChannel) {
    case 0:
        return {1, 0, 0, 0};
    case 1:
        return {0, 1, 0, 0};
    case 2:
        return {0, 0, 1, 0};
    default:
        return layer.tint;
    }
}

// Ramps from 0 to 1 across a band of width blend centred on start: with start 0.4 and blend 0.2, a
// value of 0.3 gives about 0, 0.4 about 0.5 and 0.5 gives 1. The eps keeps the division defined
// when blend is 0, where the ramp becomes a step that is already 1 at start itself.
float weight(float value, float start, float blend) {
    constexpr float eps = 1e-4f;
    return std::clamp((value - start + blend / 2 + eps) / (blend + eps), 0.0f, 1.0f);
}

glm::vec4 splatAt(const std::vector<TerrainLayer>& layers, float h, float s) {
    // Magenta shows through wherever the layers do not cover the point fully, and everywhere when
    // there are none.
    glm::vec4 colour(1, 0, 1, 1);
    for (std::size_t j = 0; j < layers.size(); ++j) {
        const TerrainLayer& L = layers[j];
        // The first layer's own start values are ignored: it begins at height 0 and slope 0 as the
        // ground coat.
        const float startH = j == 0 ? 0 : L.startHeight;
        const float startS = j == 0 ? 0 : L.startSlope;
        const float w = weight(h, startH, L.blendStrength) * weight(s, startS, L.blendStrength);
        // A later layer hides earlier ones in proportion to its weight, so reordering the list
        // changes the picture.
        colour = colour * (1 - w) + channelColour(L) * w;
    }
    return colour;
}

} // namespace

Rgba8Image NormalmapFromHeightMap(const FloatGrid& heights) {
    return interiorMap(heights.width, heights.height, [&](int x, int y) {
        // Brings -1..1 to 0..1 for the byte image; a component of 0 is stored as 128.
        return glm::vec4(GetNormalFromHeightmapAtPoint(heights, x, y) * 0.5f + 0.5f, 1);
    });
}

Rgba8Image NormalmapFromTerrainMesh(const TerrainMeshData& mesh) {
    const int r = mesh.resolution;
    return interiorMap(r, r, [&](int x, int y) {
        return glm::vec4(mesh.normals[std::size_t(y) * std::size_t(r) + std::size_t(x)] * 0.5f + 0.5f, 1);
    });
}

Rgba8Image SplatmapFromTerrainMesh(const FloatGrid& heights, const TerrainMeshData& mesh,
                                   const TerrainTextureProducerSettings& settings) {
    const int r = mesh.resolution;
    // One index serves both the heights and the mesh normals, so the grids must match point for
    // point; otherwise the result is an empty image.
    if (heights.width != r || heights.height != r) return {};
    return interiorMap(r, r, [&](int x, int y) {
        const std::size_t i = std::size_t(y) * std::size_t(r) + std::size_t(x);
        return splatAt(settings.layers, heights.values[i], 1 - mesh.normals[i].y);
    });
}

Rgba8Image SplatmapFromTextureData(const FloatGrid& heights, const TerrainTextureProducerSettings& settings) {
    return interiorMap(heights.width, heights.height, [&](int x, int y) {
        return splatAt(settings.layers, heights.at(x, y), 1 - GetNormalFromHeightmapAtPoint(heights, x, y).y);
    });
}

Rgba8Image ColormapFromTextureData(const FloatGrid& heights, const TerrainTextureProducerSettings& settings,
                                   float minHeight, float maxHeight) {
    return interiorMap(heights.width, heights.height, [&](int x, int y) {
        const float h = InverseLerp(minHeight, maxHeight, heights.at(x, y));
        // White is the base here, and it stays when there are no layers.
        glm::vec4 colour(1);
        for (std::size_t j = 0; j < settings.layers.size(); ++j) {
            const TerrainLayer& L = settings.layers[j];
            const float w = weight(h, j == 0 ? 0 : L.startHeight, L.blendStrength);
            colour = colour * (1 - w) + L.tint * w;
        }
        return colour;
    });
}

} // namespace TerrainTextureProducer
