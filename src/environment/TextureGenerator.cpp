/*
 * Fits a HeightMap to the island producer's bakers and leaves the formulas to them. The packed
 * heights and the splat map are baked from a scaled copy made by mapped, so the caller's values do
 * not change. Normals are taken from the raw heights.
 */
#include "environment/TextureGenerator.h"

#include "engine/render/Material.h"

namespace TextureGenerator {

namespace {

FloatGrid mapped(const FloatGrid& values, float lo, float hi) {
    FloatGrid out = values;
    for (float& v : out.values)
        v = TerrainTextureProducer::InverseLerp(lo, hi, v);
    return out;
}

} // namespace

PackedHeightMap TextureFromHeightMap(const HeightMap& h) {
    return TerrainTextureProducer::TextureFromHeightMap(mapped(h.values, h.minValue, h.maxValue));
}

Rgba8Image NormalmapFromHeightMap(const HeightMap& h) {
    return TerrainTextureProducer::NormalmapFromHeightMap(h.values);
}

// Slope is measured on the scaled heights too, so it can differ from what the normal map shows for
// the same point.
Rgba8Image SplatmapFromTextureData(const HeightMap& h, const TextureData& data, const HeightMapSettings& settings) {
    return TerrainTextureProducer::SplatmapFromTextureData(
        mapped(h.values, settings.minHeight(), settings.maxHeight()), data);
}

Rgba8Image ColormapFromTextureData(const HeightMap& h, const TextureData& data, const HeightMapSettings& settings) {
    // The heights go in raw because the producer scales them by these limits itself; mapping them
    // here as well would scale twice.
    return TerrainTextureProducer::ColormapFromTextureData(h.values, data, settings.minHeight(), settings.maxHeight());
}

glm::vec3 GetNormalFromHeightmapAtPoint(const HeightMap& h, int x, int y) {
    return TerrainTextureProducer::GetNormalFromHeightmapAtPoint(h.values, x, y);
}

void UpdateMeshHeights(TextureData& data, engine::Material& material, float minHeight, float maxHeight) {
    data.savedMinHeight = minHeight;
    data.savedMaxHeight = maxHeight;
    material.setFloat("minHeight", minHeight);
    material.setFloat("maxHeight", maxHeight);
}

} // namespace TextureGenerator
