#pragma once

#include "environment/HeightMapGenerator.h"
#include "environment/TerrainTextureProducer.h"

namespace engine {
class Material;
}

/// The chunked terrain's layer table: the same fields as the island producer's.
using TextureData = TerrainTextureProducerSettings;

/// The map bakers for a HeightMap (values with their extremes), twins of the island producer's:
/// the same formulas, with the heights first brought to 0..1 (by the map's own extremes for the
/// packed heights, by the height settings' range for the splat and colour maps).
namespace TextureGenerator {

PackedHeightMap TextureFromHeightMap(const HeightMap& heightMap);
Rgba8Image NormalmapFromHeightMap(const HeightMap& heightMap);
Rgba8Image SplatmapFromTextureData(const HeightMap& heightMap, const TextureData& textureData,
                                   const HeightMapSettings& heightMapSettings);
Rgba8Image ColormapFromTextureData(const HeightMap& heightMap, const TextureData& textureData,
                                   const HeightMapSettings& heightMapSettings);
glm::vec3 GetNormalFromHeightmapAtPoint(const HeightMap& heightMap, int x, int y);

/// Remembers the heights in the layer table and gives them to the material as "minHeight" and
/// "maxHeight".
void UpdateMeshHeights(TextureData& textureData, engine::Material& material, float minHeight, float maxHeight);

} // namespace TextureGenerator
