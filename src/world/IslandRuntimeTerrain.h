#pragma once

#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

struct IslandDescription;
class HeightMapTerrainCreator;

/// The island's ground as the vertex-fetch shaders draw it: a grid of rings that follows the
/// camera and rises onto the packed height map, painted from the splat map with the island's
/// own ground textures, and a field of grass patches around the camera where the splat map's
/// grass mask is bright. The creator on the grid decides at its start whether the device and
/// the quality level allow it; otherwise the ordinary terrain mesh stays.
namespace IslandRuntimeTerrain {

/// Builds it from the files beside the description in `folder` over the ordinary terrain
/// `orthodox`; none (with a warning line) when the island ships no height or splat map, or a
/// map is of the wrong size.
HeightMapTerrainCreator* Build(engine::Engine& e, const IslandDescription& island, std::string_view folder,
                               engine::GameObject& orthodox);

/// Grass patches per side of the field and their size; the field moves in steps of one patch.
inline constexpr int kPatchesAcross = 8;
inline constexpr float kPatchSize = 20;

} // namespace IslandRuntimeTerrain
