#pragma once

#include "environment/FloatGrid.h"
#include "environment/MeshData.h"
#include "environment/MeshSettings.h"

#include <optional>

/// Chunk meshes from a chunk's height map (numVertsPerLine² values, at(x, y)): full resolution at
/// level 0, every (2 × level)-th vertex above, with full-resolution edge rows whose heights run
/// straight between the neighbouring kept vertices so that chunks at different levels meet.
namespace MeshGenerator {

/// None when the chunk size is not supported, the level is outside 0..4 or the map is not
/// numVertsPerLine square; the arrays come back exactly filled.
std::optional<MeshData> GenerateTerrainMesh(const FloatGrid& heightMap, const MeshSettings& meshSettings,
                                            int levelOfDetail);

} // namespace MeshGenerator
