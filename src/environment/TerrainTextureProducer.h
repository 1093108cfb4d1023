#pragma once

#include "environment/FloatGrid.h"
#include "environment/TerrainMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// An image of 8-bit red, green, blue and alpha, row by row from row 0.
struct Rgba8Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; ///< 4 per pixel

    Rgba8Image() = default;
    Rgba8Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h) * 4, 0) {}
    void set(int x, int y, glm::vec4 colour);
    glm::u8vec4 get(int x, int y) const;
};

/// The packed height map: two float channels per pixel, R the low and G the high byte / 255 of
/// the 16-bit height.
struct PackedHeightMap {
    int width = 0;
    int height = 0;
    std::vector<float> rg;
};

/// One material channel: its texture (512 × 512) and how often it repeats.
struct TerrainChannel {
    Rgba8Image texture;
    float textureScale = 1;
};

/// One paint layer, in drawing order.
struct TerrainLayer {
    glm::vec4 tint{1};
    float startHeight = 0; ///< 0..1
    float startSlope = 0;  ///< 0..1
    float blendStrength = 0;
    int splatMapChannel = 0; ///< 0..2 paint a channel; anything else paints the tint
};

struct TerrainTextureProducerSettings {
    static constexpr int textureSize = 512;
    std::vector<TerrainChannel> channels;
    std::vector<TerrainLayer> layers;
    float savedMinHeight = 0;
    float savedMaxHeight = 0;
};

/// The maps the terrain shaders and the grass read, baked from a square height field of R × R
/// (index y × R + x) and from the terrain mesh made of it. The outermost ring of the normal,
/// splat and colour maps stays black with alpha 0.
namespace TerrainTextureProducer {

float InverseLerp(float a, float b, float v);
float HLSLSmoothStep(float a, float b, float x);
float HLSLSaturate(float x);

/// The 16-bit packing of one height; heights outside 0..1 are clamped first, so a height above
/// 1 cannot wrap round into a low one.
glm::vec4 Pack16bitHeightmapTo8bit(float value);
PackedHeightMap TextureFromHeightMap(const FloatGrid& heights);

/// The normal at an interior point: Sobel sums across the 3 × 3 neighbourhood for x and z and
/// the height of the point itself as y, normalised.
glm::vec3 GetNormalFromHeightmapAtPoint(const FloatGrid& heights, int x, int y);
Rgba8Image NormalmapFromHeightMap(const FloatGrid& heights);
Rgba8Image NormalmapFromTerrainMesh(const TerrainMeshData& mesh);

/// Which channel covers each point, by height (unchanged) and slope (1 − normal.y).
Rgba8Image SplatmapFromTerrainMesh(const FloatGrid& heights, const TerrainMeshData& mesh,
                                   const TerrainTextureProducerSettings& settings);
Rgba8Image SplatmapFromTextureData(const FloatGrid& heights, const TerrainTextureProducerSettings& settings);
/// The layer tints blended by height alone, the height mapped to 0..1 by minHeight..maxHeight.
Rgba8Image ColormapFromTextureData(const FloatGrid& heights, const TerrainTextureProducerSettings& settings,
                                   float minHeight, float maxHeight);

} // namespace TerrainTextureProducer
