#pragma once

#include "engine/navigation/NavMesh.h"

#include <memory>
#include <string>
#include <vector>

struct IslandDescription;

/// The navigation mesh of an island, baked when its scene loads from the surfaces its description
/// names: the terrain above the sea for walkers, below it for bottom walkers, and the sea's top
/// and depth for swimmers and divers, each only over ground lower than that surface.
namespace IslandNavigation {

/// Agent shape and grid: coarse enough to bake an island in a blink, fine enough for creatures
/// of a metre and more.
engine::NavMeshBuildSettings Settings();

/// The mesh for the island's heights (resolution² values, unlifted), or none with the reason.
std::unique_ptr<engine::NavMesh> Build(const IslandDescription& island, const std::vector<float>& heights,
                                       std::string& error);

} // namespace IslandNavigation
