#pragma once

#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <vector>

/// The sky, cloud, water and weather pictures, drawn by code the same way on every machine and
/// made once per run on first use.
namespace EnvironmentTextures {

using TexturePtr = std::shared_ptr<engine::Texture>;
/// Six faces in the order front, back, left, right, up, down.
using SkySet = std::vector<TexturePtr>;

enum class SkyPhase { Day, Evening, Night };
const SkySet& Sky(SkyPhase phase);
/// Tileable cloud noise in the red channel.
const TexturePtr& Clouds();
/// The sea's 60 frames of normal maps ("water_hm00".."water_hm59") and of distortion and foam
/// maps ("dudv_foam00".."dudv_foam59"); both loop.
const std::vector<TexturePtr>& WaterNormals();
const std::vector<TexturePtr>& WaterFoam();
/// 4 x 4 tiles of caustic light in each of the red, green and blue channels: 48 frames.
const TexturePtr& Caustics();
/// A falling streak and a snowflake, white with soft alpha.
const TexturePtr& RainDrop();
const TexturePtr& SnowFlake();
/// A thin bright ring, for ripples.
const TexturePtr& Ripple();

} // namespace EnvironmentTextures
