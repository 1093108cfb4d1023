#pragma once

#include "environment/TerrainTextureProducer.h"

#include <cstdint>
#include <string>
#include <vector>

/// The channels' textures as one array of 16-bit (5-6-5) layers of 512 × 512, each with its
/// chain of mip levels down to 1 × 1.
struct TerrainTextureArray {
    int size = 0;
    int layers = 0;
    int mipCount = 0;
    /// levels[mip] holds every layer of that level, layer after layer, row by row.
    std::vector<std::vector<std::uint16_t>> levels;
};

namespace TerrainTextureArrayBaker {

std::uint16_t ToRgb565(glm::u8vec4 c);
/// Refuses (empty array, reason in error) any texture that is not textureSize × textureSize.
TerrainTextureArray GenerateTextureArray(const std::vector<const Rgba8Image*>& textures, std::string& error);
TerrainTextureArray GrabTextureArray(const TerrainTextureProducerSettings& settings, std::string& error);

} // namespace TerrainTextureArrayBaker
